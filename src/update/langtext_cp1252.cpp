// The English, German, French, Italian and Danish columns of the updater's
// texts. This file is compiled with the execution character set CP1252.
#include "src/update/langtext.h"

const char* const texts_cp1252[LT_ROW_COUNT][5] = {
    // 0: language codes
    {"eng", "deu", "fra", "ita", "dan"},
    // 1: Exit button
    {"E&xit", "&Ende", "&Quitter", "E&xit", "&Ud"},
    // 2: look button
    {"&Look for available updates", "&Prüfen auf verfügbare Updates",
     "&Recherche des mises à jour disponibles", "&Cerca aggiornamenti disponibili",
     "&Se efter foreliggende opdateringer"},
    // 3: download button
    {"Download and install updates", "Updates herunterladen und installieren",
     "Téléchargement et installation des mises à jour", "Scarica e installa gli aggiornamenti",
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

     "Wenn Sie auf die Schaltfläche 'Prüfen auf verfügbare Updates'\r\n"
     "unten klicken, dann sieht das Update-Programm im Internet\r\n"
     "auf der Homepage von Korvel Software nach, ob es für das\r\n"
     "Bridge-Programm Updates gibt. Falls ja, können diese\r\n"
     "im nächsten Schritt installiert werden.\r\n"
     "Während dieser Installation der Updates darf das Bridge-Programm\r\n"
     "selbst nicht laufen!\r\n"
     "\r\n"
     "Beachten Sie bitte, dass das Update-Programm nur dann Zugang\r\n"
     "zum Internet hat, wenn entweder der PC immer mit dem Internet\r\n"
     "verbunden ist oder wenn Sie ihn vor dem Klicken auf die Schaltfläche\r\n"
     "unten verbinden.\r\n",

     "Lorsque vous cliquez sur le bouton\r\n"
     "«Recherche des mises à jour disponibles»\r\n"
     "situé au bas de votre écran, le programme de mise à jour\r\n"
     "vérifie dans l’Internet sur la page d’accueil de Korvel Software\r\n"
     "s’il existe de nouvelles mises à jour pour ce logiciel de bridge.\r\n"
     "Si oui, vous pouvez les installer au cours de la prochaine étape.\r\n"
     "Le logiciel de bridge devra rester inactif pendant toute la durée\r\n"
     "d’installation de la mise à jour !\r\n"
     "\r\n"
     "Notez que le programme de mise à jour aura accès à l’Internet\r\n"
     "uniquement si votre PC est connecté en permanence ou si vous le\r\n"
     "connectez vous-même à l’Internet avant de cliquer sur le bouton\r\n"
     "«Recherche des mises à jour disponibles» situé au bas de votre écran.\r\n",

     "Cliccando sul pulsante sottostante\r\n"
     "'Cerca gli aggiornamenti disponibili'\r\n"
     "il programma di aggiornamento cerca nella homepage Internet\r\n"
     "del Software di Korvel se sono disponibili aggiornamenti\r\n"
     "per il programma di bridge. Se ci sono aggiornamenti, essi\r\n"
     "possono essere installati con successiva azione.\r\n"
     "Durante l’installazione degli aggiornamenti\r\n"
     "il programma potrebbe non funzionare!\r\n"
     "\r\n"
     "Il programma di aggiornamento può connettersi a Internet\r\n"
     "se il PC è sempre connesso a Internet o se ci si connette\r\n"
     "in precedenza cliccando sul pulsante sottostante.\r\n",

     "Hvis du klikker på knappen 'Se efter foreliggende opdateringer'\r\n"
     "nedenfor, går opdateringsprogrammet ind på Korvel Softwares\r\n"
     "hjemmeside på internettet og ser efter, om der er nogen opdateringer\r\n"
     "til bridgeprogrammet. I så fald kan de installeres som næste trin.\r\n"
     "Under installationen af opdateringerne må selve bridgeprogrammet\r\n"
     "ikke køre.\r\n"
     "\r\n"
     "Bemærk venligst, at opdateringsprogrammet kun kan få adgang,\r\n"
     "hvis pc’en enten altid er online, eller hvis du kobler dig på\r\n"
     "internettet, inden du klikker på knappen nedenfor.\r\n"},
    // 5: dialog caption
    {"Korvel Software Update Program", "Korvel Software Update-Programm",
     "Mise à jour du logiciel bridge", "Aggiornamento del Software Korvel",
     "Korvel Software Opdateringsprogram"},
    // 6: finished
    {"Update finished successfully", "Update erfolgreich beendet", "Mise à jour effectuée avec succès",
     "Aggiornamento concluso con successo", "Opdateringen lykkedes og er afsluttet"},
    // 7: finished, restart needed
    {"Update finished successfully. Some files are in use:\r\n"
     "Please restart Windows and then start the update program\r\n"
     "again\r\n",

     "Update erfolgreich beendet, doch einige Dateien werden verwendet:\r\n"
     "Bitte starten Sie Windows durch und rufen anschließend das\r\n"
     "Update-Programm nochmals auf.\r\n",

     "Mise à jour effectuée avec succès. Cependant, quelques fichiers\r\n"
     "sont encore utilisés : Redémarrez Windows,\r\n"
     "puis appelez à nouveau le programme de mise à jour.\r\n",

     "Aggiornamento concluso con successo.\r\n"
     "Alcuni file sono in uso: riavviare Windows\r\n"
     "e in seguito riavviare il programma di aggiornamento.\r\n",

     "Opdateringen lykkedes og er afsluttet.\r\n"
     "Nogle filer er i brug: Vær venlig at genstarte Windows\r\n"
     "og dernæst starte opdateringsprogrammet igen.\r\n"},
    // 8: up to date
    {"The bridge program is already up to date", "Das Bridge-Programm ist bereits auf dem neuesten Stand",
     "Le logiciel de bridge est déjà à jour", "Il programma è già aggiornato",
     "Bridgeprogrammet er allerede up to date"},
    // 9: question before stopping a running update
    {"Update is in progress, do you want to abort it?", "Das Update läuft gerade, wollen Sie es abbrechen?",
     "La mise à jour est en cours. Souhaitez-vous l’interrompre ?",
     "L’aggiornamento è in corso, si desidera interromperlo?",
     "Opdateringen er i gang; ønsker du at afbryde den?"},
    // 10: caption of final messages
    {"Information", "Information", "Information", "Information", "Information"},
    // 11: caption of the question
    {"Question", "Frage", "Question", "Domanda", "Spørgsmål"},
    // 12: log line
    {"Looking for updates...", "Prüfen auf Updates...", "Recherche les mises à jour...",
     "Ricerca degli aggiornamenti...", "Ser efter opdateringer..."},
    // 13: log line with a file name
    {"Downloading file %s ...", "Datei %s herunterladen ...", "Télécharge le fichier %s ...",
     "Scaricamento del file %s ...", "Hent filen %s ..."},
    // 14: log line with a file name
    {"Copying file %s", "Datei %s kopieren", "Copier ficher %s", "Copiare file %s", "Kopiere filen %s"},
    // 15: caption of error messages
    {"Update failed!", "Update gescheitert!", "La mise à jour a échoué !", "Aggiornamento non riuscito!",
     "Opdateringen lykkedes ikke!"},
    // 16: a row past the end
    {"Missing!", "Fehlt!", "Manquant!", "Persa!", "Mangler!"},
};
