// The Polish column of the updater's texts, in code page 1250: each
// byte above 127 is written as an escape, so that every compiler stores the same bytes.
#include "src/update/langtext.h"

const char* const texts_cp1250[LT_ROW_COUNT] = {
    "pol",
    "Wyjd\x9F",
    "&Look for available updates [pol]",
    "Download and install updates [pol]",
    "[Pol] If you click on the button 'Look for available updates' below,\r\n"
    "the update program looks at the Internet homepage of Korvel Software\r\n"
    "if there are any updates for the bridge program.\r\n"
    "If so they can be installed as next step.\r\n"
    "During this installation of the updates the bridge program\r\n"
    "itself may not run!\r\n"
    "\r\n"
    "Please note that the update program can only access the Internet\r\n"
    "if the PC is either always connected to the Internet\r\n"
    "or if you connect it before clicking on the button below.\r\n",
    "Korvel Software Update Program [pol]",
    "Update finished successfully [pol]",
    "Update finished successfully. Some files are in use:\r\n"
    "Please restart Windows and then start the update program\r\n"
    "again [pol]\r\n",
    "The bridge program is already up to date[pol]",
    "Update is in progress, do you want to abort it?[pol]",
    "Informacja",
    "Pytanie",
    "Looking for updates[pol] ...",
    "Downloading file %s [pol]",
    "Skopiowa\xE6 pliku %s",
    "Update failed [pol]!",
    "Brakuj\xB9" "cy!",
};
