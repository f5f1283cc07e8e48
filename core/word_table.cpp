// The word table: 223 numbered words and phrases, one column per language
// (English, German, French, Italian, Danish, Polish). Polish texts are
// Windows code page 1250 bytes, the others code page 1252, written as
// escapes. Rows 155 to 160 and 173 hold no word. The lesson reader takes
// its keywords from these rows, upper-cased, so the lesson rows keep their
// exact spelling (some languages use the English word with a language
// letter appended, such as "switchF").
#include "core/language_tables.h"

namespace lang {

// A word's number is simply its row position, and the trailing comments only repeat it, so
// inserting or deleting a row renumbers all later words; the blank rows hold their places. A
// surplus row fails to compile, but a lacking one silently leaves null pointers at the end. A hex
// escape swallows every hex digit after it, so a literal is split where a letter a to f follows:
// "Lev\xE9" "e-prep" keeps byte E9 apart from the e. Rows alike in English can differ elsewhere,
// as 64 to 66 do in German and Polish, so they cannot be merged. Row 46 carries one %s in each
// column.
const char* const word_table[WORD_COUNT][LANGUAGE_COUNT] = {
    {"Deal", "Spiel", "Donne", "Smazzata", "Spil", "Rozdanie"},  // 0
    {"Deals", "Spiele", "Donnes", "Smazzate", "Spil", "Rozdania"},  // 1
    {"Var", "Var", "Var", "Var", "Var", "War"},  // 2
    {"Table", "Tisch", "Table", "Tavolo", "Bord", "St\xF3\xB3"},  // 3
    {"Deal-text", "Blatt-Text", "Donne-Texte", "Smazz-Testo", "Spil-Tekst", "Rozdan-Tekst"},  // 4
    {"Dealer", "Teiler", "Donneur", "Mazziere", "Giver", "Rozdaj."},  // 5
    {"Vuln", "Gefahr", "Vuln", "Vuln", "Zone", "Vuln"},  // 6
    {"Vul. ", "Gef. ", "Vuln. ", "Vuln. ", "Zone ", "Za\xB3. "},  // 7
    {"Contract", "Kontrakt", "Contrat", "Contratto", "Kontrakt", "Kontrakt"},  // 8
    {"Trick-prep", "Vorb-Stich", "Lev\xE9" "e-prep", "Presa-prep", "Stik-hidtil", "Przyg-lew"},  // 9
    {"Tricks", "Stiche", "Lev\xE9" "es", "Prese", "Stik", "Lewe"},  // 10
    {"Target", "Ziel", "Objectif", "Obiettivo", "M\xE5l", "Cel"},  // 11
    {"Score", "Punkte", "Score", "Punti", "Score", "Punkty"},  // 12
    {"Scoring", "Abrechnung", "Marque", "Punteggio", "Scoring", "Zapis"},  // 13
    {"Result", "Ergebnis", "R\xE9sultat", "Risultato", "Resultat", "Rezultat"},  // 14
    {"Pair-Result", "Paarergebnis", "Paire-R\xE9sultat", "Classifica-coppie", "Match-point", "Wynik-pary"},  // 15
    {"Rank", "Rang", "Rang", "Posizione", "Placering", "Miejsce"},  // 16
    {"Nextfile", "Naechste-Datei", "Fil-suivant", "Fila-successiva", "Naechste-fil", "Nast\xEApny-plik"},  // 17
    {"board", "Board", "donne", "board", "spil", "rozdanie"},  // 18
    {"match", "Match", "match", "incontro", "kamp", "mecz"},  // 19
    {"Hand", "Hand", "Main", "Mano", "H\xE5nd", "R\xEAka"},  // 20
    {"Cards", "Karten", "Cartes", "Carte", "Kort", "Karty"},  // 21
    {"card", "Karte", "carte", "carta", "kortet", "karta"},  // 22
    {"Bids", "Gebote", "Ench\xE8res", "Licita", "Meldinger", "Odzywki"},  // 23
    {"bid", "Gebot", "Ench\xE8re", "Licita", "Melding", "Odzywka"},  // 24
    {"Remark", "Anmerkung", "Remarque", "Commento", "Bem\xE6rkning", "Uwagi"},  // 25
    {"Collection", "Sammlung", "Collection", "Raccolta", "Samling", "Zbi\xF3r"},  // 26
    {"Declarer", "Alleinsp.", "D\xE9" "clarant", "Giocante", "Spilf\xF8rer", "Rozgrywaj\xB9" "cy"},  // 27
    {"Dummy", "Strohmann", "Mort", "Morto", "Blindemand", "Dziadek"},  // 28
    {"Player", "Spieler", "Joueur", "Giocatore", "Spiller", "Gracz"},  // 29
    {"Players", "Spieler", "Joueurs", "Giocatori", "Spillere", "Gracze"},  // 30
    {"role", "Rolle", "type", "ruolo", "rolle", "role"},  // 31
    {"Pair", "Paar", "Paire", "Coppia", "Par", "Para"},  // 32
    {"Bidround", "Reizrunde", "Tour d'ench\xE8res", "Giro di licita", "Meldeomgang", "Runda licytacji"},  // 33
    {"bidding finished", "Reizung beendet", "ench\xE8res termin\xE9" "es", "licita terminata", "meldingerne afsluttet", "licytacja zako\xF1" "czona"},  // 34
    {"Specified contract", "Vorgegebener Kontrakt", "Contrat impos\xE9", "Contratto prefissato", "Fastlagt kontrakt", "Zadany kontrakt"},  // 35
    {"playing finished", "Spiel beendet", "jeu de la carte termin\xE9", "gioco terminato", "spillet afsluttet", "rozgrywka zako\xF1" "czona"},  // 36
    {"actual play", "tats\xE4" "chliches Spiel", "jeu r\xE9" "el", "gioco effettivo", "faktisk spil", "faktyczna rozgrywka"},  // 37
    {"The rubber is finished.", "Der Robber ist beendet.", "Le robre est termin\xE9.", "Il rubber \xE8 terminato.", "Robberen er slut.", "Rober jest zako\xF1" "czony."},  // 38
    {"Bidding cnv", "Reizkonv.", "Conv. ench.", "Conv. licita", "Meldekonv.", "Konw. licyt."},  // 39
    {"Lead cnv.", "Aussp.-Konv.", "Conv. entame", "Conv. attac.", "Udspilskonv.", "Konw. wyj\x9C\xE6"},  // 40
    {"Signal cnv.", "Markierkonv.", "Conv. signal", "Conv. segn.", "Mark.-konv.", "Konw. sygn."},  // 41
    {"Strength", "Spielst\xE4rke", "Force", "Forza", "Styrke", "Si\xB3" "a"},  // 42
    {"Cheating", "Mogeln", "Triche", "Imbroglio", "Snyd", "Oszukiwanie"},  // 43
    {"lead", "Ausspiel", "Entame", "Attacco", "Udspil", "Wyj\x9C" "cie"},  // 44
    {"sum", "Summe", "somme", "somma", "sum", "suma"},  // 45
    {"sum of %s game", "Summe %s Partie", "somme %s manche", "somma %s manche", "sum for %s udgang", "suma (%s partia)"},  // 46
    {"total MPs", "MP gesamt", "total PM", "totale MP", "MP i alt", "suma PM"},  // 47
    {"first", "erste", "premi\xE8re", "prima", "f\xF8rste", "pierwsza"},  // 48
    {"second", "zweite", "deuxi\xE8me", "seconda", "anden", "druga"},  // 49
    {"current", "aktuell", "actuel", "attuale", "aktuel", "bie\xBF\xB9" "cy"},  // 50
    {"total", "gesamt", "total", "totale", "i alt", "razem"},  // 51
    {"Total", "Gesamt", "Total", "Totale", "I alt", "Razem"},  // 52
    {"Rubbers", "Robber", "Robres", "Rubber", "Robbere", "Robry"},  // 53
    {"No current rubber.", "Kein laufender Robber.", "Pas de robre en cours.", "Nessun rubber in corso.", "Ingen aktuel robber.", "Brak bie\xBF\xB9" "cego robra."},  // 54
    {"No results.", "Keine Ergebnisse.", "Pas de r\xE9sultats.", "Nessun risultato.", "Ingen resultater.", "Brak wynik\xF3w."},  // 55
    {"unknown", "unbekannt", "inconnu", "sconosciuto", "ukendt", "nieznany"},  // 56
    {"4 aces", "4 Asse", "4 as", "4 assi", "4 esser", "4 asy"},  // 57
    {"honours", "Honneurs", "honneurs", "onori", "honn\xF8rer", "honory"},  // 58
    {"entered", "eingegeben", "saisi", "inserito", "indtastet", "wprowadzony"},  // 59
    {"All players passed.", "Alle Spieler haben gepasst.", "Tous les joueurs ont pass\xE9.", "Tutti i giocatori hanno passato.", "Alle spillere meldte pas.", "Wszyscy gracze spasowali."},  // 60
    {"passed out", "eingepasst", "passe g\xE9n\xE9rale", "tutti passano", "alle pas", "wszyscy pas"},  // 61
    {"passed", "gepasst", "pass\xE9", "passato", "passet", "spasowane"},  // 62
    {"is", "ist", "est", "\xE8", "er", "jest"},  // 63
    {"one", "ein", "une", "una", "et", "jedna"},  // 64
    {"one", "einem", "une", "una", "et", "jeden"},  // 65
    {"one", "ein", "une", "una", "et", "jedno"},  // 66
    {"made", "erf\xFCllt", "r\xE9ussi", "mantenuto", "vundet", "ugrany"},  // 67
    {"exactly", "genau", "exactement", "esattamente", "pr\xE6" "cis", "dok\xB3" "adnie"},  // 68
    {"with", "mit", "avec", "con", "med", "z"},  // 69
    {"overtrick", "\xDC" "berstich", "surlev\xE9" "e", "presa in pi\xF9", "overstik", "nadr\xF3" "bka"},  // 70
    {"overtricks", "\xDC" "berstiche", "surlev\xE9" "es", "prese in pi\xF9", "overstik", "nadr\xF3" "bki"},  // 71
    {"overtricks", "\xDC" "berstichen", "surlev\xE9" "es", "prese in pi\xF9", "overstik", "nadr\xF3" "bek"},  // 72
    {"was set", "fiel", "a chut\xE9", "\xE8 andato sotto", "gik ned", "wpad\xB3"},  // 73
    {"trick", "Stich", "lev\xE9" "e", "presa", "stik", "lewa"},  // 74
    {"undertrick", "Faller", "lev\xE9" "e de chute", "presa in meno", "understik", "wpadka"},  // 75
    {"tricks", "Stiche", "lev\xE9" "es", "prese", "stik", "lewy"},  // 76
    {"undertricks", "Faller", "lev\xE9" "es de chute", "prese in meno", "understik", "wpadki"},  // 77
    {"in", "in", "en", "in", "i", "w"},  // 78
    {"slam bonus", "Schlemmpr\xE4mie", "prime de chelem", "premio slam", "slambonus", "premia szlemowa"},  // 79
    {"rubber bonus", "Robberpr\xE4mie", "prime de robre", "premio rubber", "robberbonus", "premia za robra"},  // 80
    {"made doubled", "kontriert erf\xFCllt", "r\xE9ussi contr\xE9", "mantenuto contrato", "vundet doblet", "ugrany z kontr\xB9"},  // 81
    {"made redoubled", "rekontriert erf\xFCllt", "r\xE9ussi surcontr\xE9", "mantenuto surcontrato", "vundet redoblet", "ugrany z rekontr\xB9"},  // 82
    {"bonusses of first hands", "Pr\xE4mien der ersten Spiele", "primes des premi\xE8res donnes", "premi delle prime smazzate", "bonus fra de f\xF8rste spil", "premie z pierwszych rozda\xF1"},  // 83
    {"attitude", "Verlangen", "appel", "gradimento", "attitude", "zach\xEAta"},  // 84
    {"count", "Z\xE4hlung", "compte", "conto", "t\xE6lling", "ilo\x9C\xE6"},  // 85
    {"even", "gerade", "pair", "pari", "lige", "parzysta"},  // 86
    {"odd", "ungerade", "impair", "dispari", "ulige", "nieparzysta"},  // 87
    {"now", "jetzt", "maintenant", "ora", "nu", "teraz"},  // 88
    {"higher", "h\xF6her", "plus haute", "pi\xF9 alta", "h\xF8jere", "wy\xBFsza"},  // 89
    {"lower", "niedriger", "plus basse", "pi\xF9 bassa", "lavere", "ni\xBFsza"},  // 90
    {"neutral", "neutral", "neutre", "neutro", "neutral", "neutralny"},  // 91
    {"no higher equiv. card", "keine h\xF6here gleichw. Karte", "pas de carte \xE9quiv. plus haute", "nessuna carta equiv. pi\xF9 alta", "intet h\xF8jere \xE6kv. kort", "brak wy\xBFszej r\xF3wnow. karty"},  // 92
    {"no lower equiv. card", "keine niedrigere gleichw. Karte", "pas de carte \xE9quiv. plus basse", "nessuna carta equiv. pi\xF9 bassa", "intet lavere \xE6kv. kort", "brak ni\xBFszej r\xF3wnow. karty"},  // 93
    {"HP", "FP", "PH", "PO", "HP", "PC"},  // 94
    {"LP", "LP", "PL", "PL", "LP", "PD"},  // 95
    {"TP", "GP", "PT", "PT", "TP", "PS"},  // 96
    {"points", "Punkte", "points", "punti", "point", "punkty"},  // 97
    {"number", "Anzahl", "nombre", "numero", "antal", "liczba"},  // 98
    {"artificial", "k\xFCnstlich", "artificiel", "artificiale", "kunstig", "sztuczny"},  // 99
    {"forcing", "forcierend", "forcing", "forzante", "krav", "forsuj\xB9" "cy"},  // 100
    {"name", "Name", "nom", "nome", "navn", "nazwa"},  // 101
    {"trump", "Trumpf", "atout", "atout", "trumf", "atut"},  // 102
    {"ace", "Ass", "as", "asso", "es", "as"},  // 103
    {"king", "K\xF6nig", "roi", "re", "konge", "kr\xF3l"},  // 104
    {"aces", "Asse", "as", "assi", "esser", "asy"},  // 105
    {"kings", "K\xF6nige", "rois", "re", "konger", "kr\xF3le"},  // 106
    {"from A K", "von A K", "de A R", "da A K", "fra E K", "z A K"},  // 107
    {"4. highest", "4. h\xF6" "chste", "4e meilleure", "4a migliore", "4. h\xF8jeste", "4. najwy\xBFsza"},  // 108
    {"control", "Kontrolle", "contr\xF4le", "controllo", "kontrol", "kontrola"},  // 109
    {"ctl", "Ktr", "ctr", "ctr", "ktr", "ktr"},  // 110
    {"stopper", "Stopper", "arr\xEAt", "fermo", "stopper", "zatrzymanie"},  // 111
    {"stp", "Stp", "arr", "frm", "stp", "zat"},  // 112
    {"suit", "Farbe", "couleur", "colore", "farve", "kolor"},  // 113
    {"Notrump", "Sans Atout", "Sans-Atout", "Senza Atout", "Sans", "Bez atu"},  // 114
    {"level", "Stufe", "palier", "livello", "trin", "wysoko\x9C\xE6"},  // 115
    {"bid", "Gebot", "ench\xE8re", "licita", "melding", "odzywka"},  // 116
    {"for", "f\xFCr", "pour", "per", "for", "dla"},  // 117
    {"of", "von", "de", "di", "af", " "},  // 118
    {"No", "Kein", "Pas de", "Nessun", "Ingen", "Brak"},  // 119
    {"none", "keine", "aucune", "nessuna", "ingen", "brak"},  // 120
    {"Non", "Nicht", "Non", "Non", "Ikke", "Nie"},  // 121
    {"none", "kein", "aucun", "nessuno", "intet", "\xBF" "aden"},  // 122
    {"active", "aktiv", "actif", "attivo", "aktiv", "aktywny"},  // 123
    {"top", "oben", "haut", "alto", "top", "g\xF3ra"},  // 124
    {"bottom", "unten", "bas", "basso", "bund", "d\xF3\xB3"},  // 125
    {"left", "links", "gauche", "sinistra", "venstre", "lewo"},  // 126
    {"right", "rechts", "droite", "destra", "h\xF8jre", "prawo"},  // 127
    {"and", "und", "et", "e", "og", "i"},  // 128
    {"or", "oder", "ou", "o", "eller", "albo"},  // 129
    {"not", "nicht", "pas", "non", "ikke", "nie"},  // 130
    {"select", "ausw\xE4hlen", "choisir", "seleziona", "v\xE6lg", "wybierz"},  // 131
    {"log file from", "Protokolldatei vom", "journal du", "registro del", "logfil fra", "plik dziennika z"},  // 132
    {"Description", "Beschreibung", "Description", "Descrizione", "Beskrivelse", "Opis"},  // 133
    {"no description", "keine Beschreibung", "pas de description", "nessuna descrizione", "ingen beskrivelse", "brak opisu"},  // 134
    {"File", "Datei", "Fichier", "File", "Fil", "Plik"},  // 135
    {"Folder", "Ordner", "Dossier", "Cartella", "Mappe", "Folder"},  // 136
    {"folder", "Ordner", "dossier", "cartella", "mappe", "folder"},  // 137
    {"to local folder", "in lokalen Ordner", "vers dossier local", "nella cartella locale", "til lokal mappe", "do lokalnego folderu"},  // 138
    {"mask", "Maske", "masque", "maschera", "maske", "maska"},  // 139
    {"Server", "Server", "Serveur", "Server", "Server", "Serwer"},  // 140
    {"Client", "Client", "Client", "Client", "Klient", "Klient"},  // 141
    {"deal file", "Spieldatei", "fichier de donnes", "file smazzate", "spilfil", "plik rozda\xF1"},  // 142
    {"deal files", "Spieldateien", "fichiers de donnes", "file smazzate", "spilfiler", "pliki rozda\xF1"},  // 143
    {"log files", "Protokolldateien", "fichiers journal", "file registro", "logfiler", "pliki dziennika"},  // 144
    {"all files", "alle Dateien", "tous les fichiers", "tutti i file", "alle filer", "wszystkie pliki"},  // 145
    {"Search deal file", "Spieldatei suchen", "Chercher un fichier de donnes", "Cerca file smazzate", "S\xF8g spilfil", "Szukaj pliku rozda\xF1"},  // 146
    {"Search editor program", "Editorprogramm suchen", "Chercher l'\xE9" "diteur", "Cerca programma editor", "S\xF8g editorprogram", "Szukaj programu edytora"},  // 147
    {"Ok", "Ok", "Ok", "Ok", "Ok", "Ok"},  // 148
    {"&Ok", "&Ok", "&Ok", "&Ok", "&Ok", "&Ok"},  // 149
    {"Cancel", "Abbrechen", "Annuler", "Annulla", "Annuller", "Anuluj"},  // 150
    {"&Cancel", "&Abbrechen", "&Annuler", "&Annulla", "&Annuller", "&Anuluj"},  // 151
    {"Yes", "Ja", "Oui", "S\xEC", "Ja", "Tak"},  // 152
    {"No", "Nein", "Non", "No", "Nej", "Nie"},  // 153
    {"Info", "Info", "Info", "Info", "Info", "Info"},  // 154
    {"", "", "", "", "", ""},  // 155
    {"", "", "", "", "", ""},  // 156
    {"", "", "", "", "", ""},  // 157
    {"", "", "", "", "", ""},  // 158
    {"", "", "", "", "", ""},  // 159
    {"", "", "", "", "", ""},  // 160
    {"if", "wenn", "si", "se", "hvis", "je\x9Cli"},  // 161
    {"end-if", "ende-wenn", "fin-si", "fine-se", "slut-hvis", "koniec-je\x9Cli"},  // 162
    {"case", "falls", "cas", "caso", "tilf\xE6lde", "przypadek"},  // 163
    {"bid-sequence", "Gebotsfolge", "s\xE9quence-ench\xE8res", "sequenza-licita", "meldeforl\xF8" "b", "sekwencja-odzywek"},  // 164
    {"card-sequence", "Kartenfolge", "card-sequenceF", "card-sequenceI", "card-sequenceA", "card-sequenceP"},  // 165
    {"tricks-played", "Stiche-gespielt", "tricks-playedF", "tricks-playedI", "tricks-playedA", "tricks-playedP"},  // 166
    {"play-state", "Spielzustand", "play-stateF", "play-stateI", "play-stateA", "play-stateP"},  // 167
    {"before", "vorher", "beforeF", "beforeI", "beforeA", "beforeP"},  // 168
    {"after", "nach", "afterF", "afterI", "afterA", "afterP"},  // 169
    {"section", "Abschnitt", "sectionF", "sezione", "sektion", "sekcja"},  // 170
    {"division", "Gliederung", "divisionF", "divisionI", "divisionA", "divisionP"},  // 171
    {"step", "Schritt", "stepF", "gradino", "trin", "krok"},  // 172
    {"", "", "", "", "", ""},  // 173
    {"printtext", "Drucktext", "printtextF", "printtextI", "printtekst", "printtextP"},  // 174
    {"playtext", "Spielext", "playtextF", "playtextI", "spiltekst", "playtextP"},  // 175
    {"wav", "Ton", "wav", "wav", "wav", "wav"},  // 176
    {"Category", "Kategorie", "Categorie", "Category", "Category", "Kategoria"},  // 177
    {"new", "neu", "neuf", "nuovo", "ny", "nowy"},  // 178
    {"add", "dazu", "plus", "aggiungi", "plus", "dodaj"},  // 179
    {"switch", "Schalter", "switchF", "switchI", "switchA", "switchP"},  // 180
    {"convention", "Konvention", "convention", "convenzione", "konvention", "konwencja"},  // 181
    {"Quiz", "Quiz", "Quiz", "Quiz", "Quiz", "Quiz"},  // 182
    {"Card-Quiz", "Karten-Quiz", "Card-Quiz", "Card-Quiz", "Card-Quiz", "Card-Quiz"},  // 183
    {"Choice-Quiz", "Auswahl-Quiz", "Choix-Quiz", "Choice-Quiz", "Choice-Quiz", "Choice-Quiz"},  // 184
    {"hint", "Hinweis", "hintF", "suggerimento", "vink", "podpowied\x9F"},  // 185
    {"Quizend", "Quizende", "Choixfin", "Finequiz", "Quizslut", "Koniec-quizu"},  // 186
    {"any-bid", "bel-Gebot", "any-bidF", "qualsiasi-licita", "vilk-melding", "dowolna-odzywka"},  // 187
    {"any-card", "bel-Karte", "any-cardF", "qualsiasi-carte", "vilk-kortet", "dowolna-karta"},  // 188
    {"ok-card", "Ok-Karte", "ok-cardF", "ok-carte", "ok-kortet", "ok-karta"},  // 189
    {"explanation", "Erklaerung", "explication", "spiegazione", "forklaring", "wyja\x9Cnienie"},  // 190
    {"praise", "Lob", "praiseF", "lode", "ros", "praiseP"},  // 191
    {"Auction", "Reizung", "AuctionF", "AuctionI", "AuctionA", "Licytacja"},  // 192
    {"goal", "Ziel", "goalF", "scopo", "m\xE5l", "cel"},  // 193
    {"Trick", "Stich", "Lev\xE9" "e", "Presa", "Stik", "Lewa"},  // 194
    {"playhint", "Spieltipp", "playhintF", "playhintI", "playhintA", "podpowied\x9F"},  // 195
    {"end-playhint", "ende-Spieltipp", "end-playhintF", "end-playhintI", "end-playhintA", "end-podpowied\x9F"},  // 196
    {"prep-play", "Spielfolge", "prep-playF", "prep-gioco", "spilforl\xF8" "b", "przyg-zagrywki"},  // 197
    {"prog-play", "Progspiel", "prog-playF", "prog-playI", "prog-playA", "prog-playP"},  // 198
    {"overview", "Tabelle", "overviewF", "riepilogo", "oversigt", "przegl\xB9" "d"},  // 199
    {"heading", "Ueberschrift", "headingF", "intestazione", "overskrift", "nag\xB3\xF3wek"},  // 200
    {"elem", "elem", "elem", "elem", "elem", "elem"},  // 201
    {"overview-end", "Tabelle-ende", "overview-endF", "fine-riepilogo", "oversigt-slut", "przegl\xB9" "d-koniec"},  // 202
    {"clear", "klar", "clearF", "svuota", "blank", "wyczy\x9C\xE6"},  // 203
    {"finish", "fertig", "finishF", "fine", "afslut", "koniec"},  // 204
    {"continue", "weiter", "continueF", "continua", "forts\xE6t", "kontynuuj"},  // 205
    {"immediate", "sofort", "immediateF", "immediato", "umiddelbar", "natychmiast"},  // 206
    {"large", "gross", "largeF", "largo", "stor", "du\xBF" "e"},  // 207
    {"norm", "norm", "norm", "norm", "norm", "norm"},  // 208
    {"optional-visible", "optional-sichtbar", "optional-visible", "visualizzazione-opzionale", "valgfri-synlig", "opcjonalbe-widoczne"},  // 209
    {"showplay", "Zeigespiel", "Montrejeu", "Mostragioco", "showplayA", "showplayP"},  // 210
    {"load-play", "Lade-Spiel", "Charge-jeu", "Scarica-gioco", "load-playA", "load-playP"},  // 211
    {"Level", "Niveau", "Niveau", "Livello", "Niveau", "Poziom"},  // 212
    {"wrong", "falsch", "faux", "sbagliato", "forkert", "b\xB3\xEA" "dny"},  // 213
    {"warning", "Warnung", "avertissement", "avviso", "advarsel", "ostrze\xBF" "enie"},  // 214
    {"no information yet", "noch keine Information", "pas encore d'information", "ancora nessuna informazione", "ingen information endnu", "brak informacji"},  // 215
    {"Info", "Info", "Info", "Info", "Info", "Info"},  // 216
    {"Action", "Aktion", "Action", "Azione", "Handling", "Dzia\xB3" "anie"},  // 217
    {"Question", "Frage", "Question", "Domanda", "Sp\xF8rgsm\xE5l", "Pytanie"},  // 218
    {"Warning", "Warnung", "Avertissement", "Avviso", "Advarsel", "Ostrze\xBF" "enie"},  // 219
    {"Error", "Fehler", "Erreur", "Errore", "Fejl", "B\xB3\xB9" "d"},  // 220
    {"Breakdown", "Abbruch", "Panne", "Guasto", "Sammenbrud", "Breakdown"},  // 221
    {"Missing!", "Fehlt!", "Manque!", "Persa!", "Mangler!", "Brakuj\xB9" "cy!"},  // 222
};

}  // namespace lang
