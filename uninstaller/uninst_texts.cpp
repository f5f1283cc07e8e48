// The message table of sorvane. The bytes of the non-ASCII letters are in
// code page 1252 (Polish: 1250); each such line shows its text as a comment.
#include "uninstaller/uninst_texts.h"

#include <cstring>

namespace {

constexpr const char* kTexts[kMessageRows][kLanguageCount] = {
    {  // 0
     "Error !",
     "Fehler !",
     "Erreur !",
     "Errore!",
     "Fejl!",
     "B\xB3\xB9" "d",  // Błąd
    },
    {  // 1
     "Question",
     "Frage",
     "Question",
     "Domanda",
     "Sp\xF8rgsm\xE5l",  // Spørgsmål
     "Pytanie",
    },
    {  // 2
     "Information",
     "Information",
     "Information",
     "Information",
     "Information",
     "Informacja",
    },
    {  // 3
     "Uninstall",
     "Deinstall",
     "D\xE9sinstall",  // Désinstall
     "Disinstallazione",
     "Afinstaller",
     "Deinstaluj",
    },
    {  // 4
     "program location",
     "Ort des Programms",
     "Localisation du programme",
     "dove si trova il programma",
     "Program-placering",
     "Po\xB3o\xBF" "enie programu",  // Położenie programu
    },
    {  // 5
     "You remove '%s' from your PC - do you want to proceed ?",
     "Sie entfernen '%s' von Ihrem PC - wollen Sie fortfahren ?",
     "Vous d\xE9sinstallez  '%s' de votre PC - voulez-vous continuer ?",  // Vous désinstallez  '%s' de votre PC - voulez-vous continuer ?
     "Procedere nella rimozione di '%s' dal PC  ?",
     "Du er i gang med at fjerne '%s' fra din pc - \xF8nsker du at forts\xE6tte ?",  // Du er i gang med at fjerne '%s' fra din pc - ønsker du at fortsætte ?
     "Usuwasz '%s' ze swojego komputera - czy chcesz kontynuowa\xE6 ?",  // Usuwasz '%s' ze swojego komputera - czy chcesz kontynuować ?
    },
    {  // 6
     "Last checkpoint - if you select 'Yes' '%s' will be removed !",
     "Letzte Kontrolle - nach Ihrem 'Ja' wird '%s' entfernt !",
     "Derni\xE8re v\xE9rification - si vous s\xE9lectionnez 'Oui' %s sera supprim\xE9 !",  // Dernière vérification - si vous sélectionnez 'Oui' %s sera supprimé !
     "Ultima possibilit\xE0  - se si seleziona 'S\xEC\x92  '%s' sar\xE0 rimosso !",  // Ultima possibilità  - se si seleziona 'Sì’  '%s' sarà rimosso !
     "Sidste kontrol - hvis du v\xE6lger 'Ja' ('Yes'), bliver '%s' fjernet !",  // Sidste kontrol - hvis du vælger 'Ja' ('Yes'), bliver '%s' fjernet !
     "Ostatnie potwierdzenie - je\xBF" "eli wybierzesz 'Tak', '%s' b\xEA" "dzie usuni\xEAty !",  // Ostatnie potwierdzenie - jeżeli wybierzesz 'Tak', '%s' będzie usunięty !
    },
    {  // 7
     "'%s' probably cannot be removed completely.",
     "'%s' kann wahrscheinlich nicht vollst\xE4ndig entfernt werden.",  // '%s' kann wahrscheinlich nicht vollständig entfernt werden.
     "'%s' ne peut probablement pas \xEAtre totalement supprim\xE9.",  // '%s' ne peut probablement pas être totalement supprimé.
     "'Probabilmente '%s' non sar\xE0 rimosso completamente.",  // 'Probabilmente '%s' non sarà rimosso completamente.
     "'%s' kan sandsynligvis ikke fjernes fuldst\xE6ndigt.",  // '%s' kan sandsynligvis ikke fjernes fuldstændigt.
     "Prawdopodobnie '%s' nie mo\xBF" "e by\xE6 ca\xB3kowicie usuni\xEAty.",  // Prawdopodobnie '%s' nie może być całkowicie usunięty.
    },
    {  // 8
     "The config file '%s' is missing, the uninstallation is stopped !",
     "Die Konfigurationsdatei '%s' fehlt, die Uninstallation wird gestoppt !",
     "Il manque le fichier de configuration  '%s' , la d\xE9sinstallation est arr\xEAt\xE9" "e !",  // Il manque le fichier de configuration  '%s' , la désinstallation est arrêtée !
     "Il file di config '%s' non \xE8 presente, disinstallazione interrotta !",  // Il file di config '%s' non è presente, disinstallazione interrotta !
     "Config-filen '%si' mangler, afinstalleringen stoppes !",
     "Brak pliku konfiguracyjnego '%s', deinstalacja zosta\xB3" "a wstrzymana !",  // Brak pliku konfiguracyjnego '%s', deinstalacja została wstrzymana !
    },
    {  // 9
     "The key '%s' in file '%s' is missing, the uninstallation is aborted !",
     "Der Wert '%s' in Datei '%s' fehlt, die Uninstallation wird abgebrochen !",
     "Il manque la clef  '%s'dans le fichier  '%s', la d\xE9sinstallation a \xE9" "chou\xE9 !",  // Il manque la clef  '%s'dans le fichier  '%s', la désinstallation a échoué !
     "La Chiave '%s' nel file '%s' non \xE8 presente, la disinstallazione \xE8 abortita !",  // La Chiave '%s' nel file '%s' non è presente, la disinstallazione è abortita !
     "N\xF8glen '%s' i filen '%s' mangler, afinstalleringen afbrydes !",  // Nøglen '%s' i filen '%s' mangler, afinstalleringen afbrydes !
     "Brak klucza '%s' w pliku '%s', deinstalacja zosta\xB3" "a wstrzymana !",  // Brak klucza '%s' w pliku '%s', deinstalacja została wstrzymana !
    },
    {  // 10
     "Uninstall log",
     "Deinstall-Log",
     "Journal",
     "Log di disinstallazione",
     "Afinstallerings-log",
     "Log deinstalacji",
    },
    {  // 11
     "&Close",
     "&Schlie\xDF" "en",  // &Schließen
     "&Fermer",
     "&Chiudi",
     "&Luk",
     "&Zamknij",
    },
    {  // 12
     "Removing icons",
     "Entfernen der Ikonen",
     "Suppression des ic\xF4nes",  // Suppression des icônes
     "Rimozione icone",
     "Fjerner ikoner",
     "Usuwam ikony",
    },
    {  // 13
     "Removing disk files",
     "Entfernen der Dateien",
     "Suppression des fichiers",
     "Cancellazione dei file dal disco",
     "Fjerner disk-filer",
     "Usuwam pliki z dysku",
    },
    {  // 14
     "Link (Icon) '%s' could not be removed",
     "Link (Ikone) '%s' konnte nicht entfernt werden",
     "Link (Ic\xF4ne) '%s'  n'a pas pu \xEAtre enlev\xE9",  // Link (Icône) '%s'  n'a pas pu être enlevé
     "Collegamento (Icona) '%s' non pu\xF2 essere rimossa",  // Collegamento (Icona) '%s' non può essere rimossa
     "Link (Icon) '%s' kunne ikke fjernes",
     "Skr\xF3t (Ikona) '%s' nie mo\xBF" "e by\xE6 usuni\xEAty",  // Skrót (Ikona) '%s' nie może być usunięty
    },
    {  // 15
     "Desktop folder '%s' could not be removed",
     "Bildschirm-Ordner '%s' konnte nicht entfernt werden",
     "Le dossier '%s' n'a pas pu \xEAtre enlev\xE9 du bureau",  // Le dossier '%s' n'a pas pu être enlevé du bureau
     "Cartella del desktop di  '%s' non pu\xF2 essere rimossa",  // Cartella del desktop di  '%s' non può essere rimossa
     "Skrivebordsmappen '%s' kunne ikke fjernes",
     "Folder pulpitu '%s' nie mo\xBF" "e by\xE6 usuni\xEAty",  // Folder pulpitu '%s' nie może być usunięty
    },
    {  // 16
     "Files in '%s' could not be completely removed (%d ok, %d failed)",
     "Dateien in '%s' konnten nicht vollst\xE4ndig entfernt werden (%d ok, %d gescheitert)",  // Dateien in '%s' konnten nicht vollständig entfernt werden (%d ok, %d gescheitert)
     "Les fichiers dans  '%s' n'ont pas pu \xEAtre totalement supprim\xE9s  (%d ok, %d \xE9" "checs)",  // Les fichiers dans  '%s' n'ont pas pu être totalement supprimés  (%d ok, %d échecs)
     "I file  in '%s' non possono essere rimossi completamente  (%d ok, %d non rimossi)",
     "Filerne i '%s' kunne ikke fjernes helt (%d lykkedes, %d lykkedes ikke)",
     "Pliki z '%s' nie mog\xB9 by\xE6 ca\xB3kowicie usuni\xEAte (%d ok, %d pozosta\xB3o)",  // Pliki z '%s' nie mogą być całkowicie usunięte (%d ok, %d pozostało)
    },
    {  // 17
     "As a last (not necessary) cleanup step, please remove manually",
     "Als letzten (nicht notwendigen) Aufr\xE4umschritt, entfernen Sie bitte manuell",  // Als letzten (nicht notwendigen) Aufräumschritt, entfernen Sie bitte manuell
     "Lors d'une derni\xE8re \xE9tape (non obligatoire), supprimez-les manuellement",  // Lors d'une dernière étape (non obligatoire), supprimez-les manuellement
     "Come ultimo (non  necessario) passo per la rimozione, rimuovere manualmente",
     "Som et sidste (ikke n\xF8" "dvendigt) oprydningstrin: Fjern venligt manuelt",  // Som et sidste (ikke nødvendigt) oprydningstrin: Fjern venligt manuelt
     "Jako ostatni (i niekonieczny) krok wyczyszczenia, prosz\xEA usun\xB9\xE6 r\xEA" "cznie",  // Jako ostatni (i niekonieczny) krok wyczyszczenia, proszę usunąć ręcznie
    },
    {  // 18
     "in the folder '%s' the files '%s' and '%s'",
     "im Ordner '%s' die Dateien '%s' und '%s'",
     "dans le dossier  '%s' les fichiers  '%s' et '%s'",
     "nella cartella '%s' i file '%s' e '%s'",
     "i mappen '%s' filerne '%s' og '%s'",
     "z folderu  '%s' pliki '%s' oraz '%s'",
    },
    {  // 19
     "%s - uninstallation finished",
     "%s - Deinstallation fertig",
     "%s - d\xE9sinstallation termin\xE9" "e",  // %s - désinstallation terminée
     "%s - Disinstallazione completata",
     "%s - afinstallering afsluttet",
     "%s - deinstalacja zako\xF1" "czona",  // %s - deinstalacja zakończona
    },
    {  // 20
     "Missing!",
     "Fehlt!",
     "Manquant!",
     "Persa!",
     "Mangler!",
     "Brakuj\xB9" "cy!",  // Brakujący!
    },
};

constexpr const char* kRefusal[kLanguageCount] = {
     "The entry '%s' in file '%s' cannot be accepted, the uninstallation is aborted !",
     "Der Eintrag '%s' in Datei '%s' ist nicht zul\xE4ssig, die Uninstallation wird abgebrochen !",  // Der Eintrag '%s' in Datei '%s' ist nicht zulässig, die Uninstallation wird abgebrochen !
     "L'entr\xE9" "e '%s' dans le fichier '%s' n'est pas acceptable, la d\xE9sinstallation est arr\xEAt\xE9" "e !",  // L'entrée '%s' dans le fichier '%s' n'est pas acceptable, la désinstallation est arrêtée !
     "La voce '%s' nel file '%s' non \xE8 ammissibile, la disinstallazione \xE8 abortita !",  // La voce '%s' nel file '%s' non è ammissibile, la disinstallazione è abortita !
     "Posten '%s' i filen '%s' kan ikke accepteres, afinstalleringen afbrydes !",
     "Wpis '%s' w pliku '%s' jest niedopuszczalny, deinstalacja zosta\xB3" "a wstrzymana !",  // Wpis '%s' w pliku '%s' jest niedopuszczalny, deinstalacja została wstrzymana !
};

int g_language = 0;

// The rolling buffer of GetMessageText. A text is written behind the one
// before it; when it and its end mark no longer fit, writing starts again at
// the beginning. With texts of at most 82 bytes every copy survives at least
// ten further calls.
constexpr int kRollingSize = 1024;
char g_rolling[kRollingSize];
int g_rolling_pos = 0;

}  // namespace

void SetMessageLanguage(int language) {
  g_language = (language >= 0 && language < kLanguageCount) ? language : 0;
}

int GetMessageLanguage() { return g_language; }

const char* GetMessageTableText(int row, int language) {
  if (row < 0 || row >= kMessageRows) row = kMessageRows - 1;
  if (language < 0 || language >= kLanguageCount) language = 0;
  return kTexts[row][language];
}

const char* GetMessageText(int row) {
  const char* text = GetMessageTableText(row, g_language);
  size_t len = std::strlen(text);
  if (len > kRollingSize - 1) len = kRollingSize - 1;
  if (g_rolling_pos + len + 1 > static_cast<size_t>(kRollingSize)) g_rolling_pos = 0;
  char* copy = g_rolling + g_rolling_pos;
  std::memcpy(copy, text, len);
  copy[len] = '\0';
  g_rolling_pos += static_cast<int>(len) + 1;
  return copy;
}

const char* GetRefusalTableText(int language) {
  if (language < 0 || language >= kLanguageCount) language = 0;
  return kRefusal[language];
}

const char* GetRefusalText() { return GetRefusalTableText(g_language); }

void SetMessageBufferPositionForTest(int position) {
  g_rolling_pos = (position >= 0 && position < kRollingSize) ? position : 0;
}
