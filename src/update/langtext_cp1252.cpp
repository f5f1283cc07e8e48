// The English, German, French, Italian and Danish columns of the updater's
// texts, in code page 1252: each byte above 127 is written as an escape, so that
// every compiler stores the same bytes.
#include "src/update/langtext.h"

// Rows must stay in the order of ltext_t and columns in the order of the language index, because
// cell() picks a text by position alone; a row left out would shift the later ones and leave null
// pointers at the end. A literal is split after an escape when the next letter is a hex digit:
// "\xFC" "fen" keeps the byte FC, whereas "\xFCfe" would be read as one longer number. The texts
// of rows 13 and 14 are formats and need exactly one %s in each language. Row 16 must stay last,
// as GetLangText falls back to LT_ROW_COUNT - 1.
const char* const texts_cp1252[LT_ROW_COUNT][5] = {
    // 0: language codes
    {"eng", "deu", "fra", "ita", "dan"},
    // 1: Exit button
    {"E&xit", "&Ende", "&Quitter", "E&xit", "&Ud"},
    // 2: look button
    {"&Look for available updates", "&Pr\xFC" "fen auf verf\xFCgbare Updates",
     "&Recherche des mises \xE0 jour disponibles", "&Cerca aggiornamenti disponibili",
     "&Se efter foreliggende opdateringer"},
    // 3: download button
    {"Download and install updates", "Updates herunterladen und installieren",
     "T\xE9l\xE9" "chargement et installation des mises \xE0 jour", "Scarica e installa gli aggiornamenti",
     "Hent og installer opdateringer"},
    // 4: introduction
    {"If you click on the button 'Look for available updates' below,\r\n"
     "the update program looks at the Internet homepage of Korvel Software\r\n"
     "if there are any updates for the bridge program.\r\n"
     "If so they can be installed as next step.\r\n"
     "During this installation of the updates the bridge program\r\n"
     "itself may not run!\r\n"
     "\r\n"
     "Please note that the update program can only access the Internet\r\n"
     "if the PC is either always connected to the Internet\r\n"
     "or if you connect it before clicking on the button below.\r\n",

     "Wenn Sie auf die Schaltfl\xE4" "che 'Pr\xFC" "fen auf verf\xFCgbare Updates'\r\n"
     "unten klicken, dann sieht das Update-Programm im Internet\r\n"
     "auf der Homepage von Korvel Software nach, ob es f\xFCr das\r\n"
     "Bridge-Programm Updates gibt. Falls ja, k\xF6nnen diese\r\n"
     "im n\xE4" "chsten Schritt installiert werden.\r\n"
     "W\xE4hrend dieser Installation der Updates darf das Bridge-Programm\r\n"
     "selbst nicht laufen!\r\n"
     "\r\n"
     "Beachten Sie bitte, dass das Update-Programm nur dann Zugang\r\n"
     "zum Internet hat, wenn entweder der PC immer mit dem Internet\r\n"
     "verbunden ist oder wenn Sie ihn vor dem Klicken auf die Schaltfl\xE4" "che\r\n"
     "unten verbinden.\r\n",

     "Lorsque vous cliquez sur le bouton\r\n"
     "\xABRecherche des mises \xE0 jour disponibles\xBB\r\n"
     "situ\xE9 au bas de votre \xE9" "cran, le programme de mise \xE0 jour\r\n"
     "v\xE9rifie dans l\x92Internet sur la page d\x92" "accueil de Korvel Software\r\n"
     "s\x92il existe de nouvelles mises \xE0 jour pour ce logiciel de bridge.\r\n"
     "Si oui, vous pouvez les installer au cours de la prochaine \xE9tape.\r\n"
     "Le logiciel de bridge devra rester inactif pendant toute la dur\xE9" "e\r\n"
     "d\x92installation de la mise \xE0 jour !\r\n"
     "\r\n"
     "Notez que le programme de mise \xE0 jour aura acc\xE8s \xE0 l\x92Internet\r\n"
     "uniquement si votre PC est connect\xE9 en permanence ou si vous le\r\n"
     "connectez vous-m\xEAme \xE0 l\x92Internet avant de cliquer sur le bouton\r\n"
     "\xABRecherche des mises \xE0 jour disponibles\xBB situ\xE9 au bas de votre \xE9" "cran.\r\n",

     "Cliccando sul pulsante sottostante\r\n"
     "'Cerca gli aggiornamenti disponibili'\r\n"
     "il programma di aggiornamento cerca nella homepage Internet\r\n"
     "del Software di Korvel se sono disponibili aggiornamenti\r\n"
     "per il programma di bridge. Se ci sono aggiornamenti, essi\r\n"
     "possono essere installati con successiva azione.\r\n"
     "Durante l\x92installazione degli aggiornamenti\r\n"
     "il programma potrebbe non funzionare!\r\n"
     "\r\n"
     "Il programma di aggiornamento pu\xF2 connettersi a Internet\r\n"
     "se il PC \xE8 sempre connesso a Internet o se ci si connette\r\n"
     "in precedenza cliccando sul pulsante sottostante.\r\n",

     "Hvis du klikker p\xE5 knappen 'Se efter foreliggende opdateringer'\r\n"
     "nedenfor, g\xE5r opdateringsprogrammet ind p\xE5 Korvel Softwares\r\n"
     "hjemmeside p\xE5 internettet og ser efter, om der er nogen opdateringer\r\n"
     "til bridgeprogrammet. I s\xE5 fald kan de installeres som n\xE6ste trin.\r\n"
     "Under installationen af opdateringerne m\xE5 selve bridgeprogrammet\r\n"
     "ikke k\xF8re.\r\n"
     "\r\n"
     "Bem\xE6rk venligst, at opdateringsprogrammet kun kan f\xE5 adgang,\r\n"
     "hvis pc\x92" "en enten altid er online, eller hvis du kobler dig p\xE5\r\n"
     "internettet, inden du klikker p\xE5 knappen nedenfor.\r\n"},
    // 5: dialog caption
    {"Korvel Software Update Program", "Korvel Software Update-Programm",
     "Mise \xE0 jour du logiciel bridge", "Aggiornamento del Software Korvel",
     "Korvel Software Opdateringsprogram"},
    // 6: finished
    {"Update finished successfully", "Update erfolgreich beendet", "Mise \xE0 jour effectu\xE9" "e avec succ\xE8s",
     "Aggiornamento concluso con successo", "Opdateringen lykkedes og er afsluttet"},
    // 7: finished, restart needed
    {"Update finished successfully. Some files are in use:\r\n"
     "Please restart Windows and then start the update program\r\n"
     "again\r\n",

     "Update erfolgreich beendet, doch einige Dateien werden verwendet:\r\n"
     "Bitte starten Sie Windows durch und rufen anschlie\xDF" "end das\r\n"
     "Update-Programm nochmals auf.\r\n",

     "Mise \xE0 jour effectu\xE9" "e avec succ\xE8s. Cependant, quelques fichiers\r\n"
     "sont encore utilis\xE9s : Red\xE9marrez Windows,\r\n"
     "puis appelez \xE0 nouveau le programme de mise \xE0 jour.\r\n",

     "Aggiornamento concluso con successo.\r\n"
     "Alcuni file sono in uso: riavviare Windows\r\n"
     "e in seguito riavviare il programma di aggiornamento.\r\n",

     "Opdateringen lykkedes og er afsluttet.\r\n"
     "Nogle filer er i brug: V\xE6r venlig at genstarte Windows\r\n"
     "og dern\xE6st starte opdateringsprogrammet igen.\r\n"},
    // 8: up to date
    {"The bridge program is already up to date", "Das Bridge-Programm ist bereits auf dem neuesten Stand",
     "Le logiciel de bridge est d\xE9j\xE0 \xE0 jour", "Il programma \xE8 gi\xE0 aggiornato",
     "Bridgeprogrammet er allerede up to date"},
    // 9: question before stopping a running update
    {"Update is in progress, do you want to abort it?", "Das Update l\xE4uft gerade, wollen Sie es abbrechen?",
     "La mise \xE0 jour est en cours. Souhaitez-vous l\x92interrompre ?",
     "L\x92" "aggiornamento \xE8 in corso, si desidera interromperlo?",
     "Opdateringen er i gang; \xF8nsker du at afbryde den?"},
    // 10: caption of final messages
    {"Information", "Information", "Information", "Information", "Information"},
    // 11: caption of the question
    {"Question", "Frage", "Question", "Domanda", "Sp\xF8rgsm\xE5l"},
    // 12: log line
    {"Looking for updates...", "Pr\xFC" "fen auf Updates...", "Recherche les mises \xE0 jour...",
     "Ricerca degli aggiornamenti...", "Ser efter opdateringer..."},
    // 13: log line with a file name
    {"Downloading file %s ...", "Datei %s herunterladen ...", "T\xE9l\xE9" "charge le fichier %s ...",
     "Scaricamento del file %s ...", "Hent filen %s ..."},
    // 14: log line with a file name
    {"Copying file %s", "Datei %s kopieren", "Copier ficher %s", "Copiare file %s", "Kopiere filen %s"},
    // 15: caption of error messages
    {"Update failed!", "Update gescheitert!", "La mise \xE0 jour a \xE9" "chou\xE9 !", "Aggiornamento non riuscito!",
     "Opdateringen lykkedes ikke!"},
    // 16: a row past the end
    {"Missing!", "Fehlt!", "Manquant!", "Persa!", "Mangler!"},
};
