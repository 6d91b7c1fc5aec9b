<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>Categories</name>
    <message>
        <source>1 er</source>
        <translation>Ones</translation>
    </message>
    <message>
        <source>2 er</source>
        <translation>Twos</translation>
    </message>
    <message>
        <source>3 er</source>
        <translation>Threes</translation>
    </message>
    <message>
        <source>4 er</source>
        <translation>Fours</translation>
    </message>
    <message>
        <source>5 er</source>
        <translation>Fives</translation>
    </message>
    <message>
        <source>6 er</source>
        <translation>Sixes</translation>
    </message>
    <message>
        <source>2 Paar</source>
        <translation>Two Pairs</translation>
    </message>
    <message>
        <source>3 er Pasch</source>
        <translation>Three of a Kind</translation>
    </message>
    <message>
        <source>4 er Pasch</source>
        <translation>Four of a Kind</translation>
    </message>
    <message>
        <source>Fullhouse</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Kleine Straße</source>
        <translation>Small Straight</translation>
    </message>
    <message>
        <source>Große Straße</source>
        <translation>Large Straight</translation>
    </message>
    <message>
        <source>Quintra</source>
        <translation>Quintra</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
</context>
<context>
    <name>CheatPasswordBox</name>
    <message>
        <source>Schummelpasswort eingeben</source>
        <translation>Enter Cheat Password</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Zeigt diese Hilfe an.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>Zeigt die Versionsnummer an.</source>
        <translation>Displays the version number.</translation>
    </message>
    <message>
        <source>Quintra, ein Würfelspiel mit fünf Würfeln für eine Person.

Ein zweiter Start bringt das laufende Spiel in den Vordergrund.
Einstellungen und Bestenliste liegen in $XDG_CONFIG_HOME/Helvox/Quintra.conf
(ohne XDG_CONFIG_HOME in ~/.config/Helvox/Quintra.conf).</source>
        <translation>Quintra, a game with five dice for one player.

Starting it a second time brings the running game to the front.
Settings and high scores are kept in $XDG_CONFIG_HOME/Helvox/Quintra.conf
(without XDG_CONFIG_HOME in ~/.config/Helvox/Quintra.conf).</translation>
    </message>
    <message>
        <source>Schreibt alle gespielten Spiele als CSV-Tabelle (UTF-8) in &lt;Datei&gt;, mit - auf die Standardausgabe, und endet, ohne ein Fenster zu öffnen.</source>
        <translation>Writes every game played as a CSV table (UTF-8) to &lt;file&gt;, - meaning standard output, and ends without opening a window.</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>file</translation>
    </message>
    <message>
        <source>quintra: Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt). Quintra braucht einen Desktop; ohne Bildschirm läuft es auf einem virtuellen: xvfb-run %1
</source>
        <translation>quintra: No display found (neither DISPLAY nor WAYLAND_DISPLAY is set). Quintra needs a desktop; without a screen it runs on a virtual one: xvfb-run %1
</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Die Adresse konnte nicht geöffnet werden: Es ist kein Programm dafür eingerichtet.

Du kannst sie von hier kopieren:
%1</source>
        <translation>The address could not be opened: no program is set up for it.

You can copy it from here:
%1</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Die Spielchronik %1 kann nicht gelesen werden: %2</source>
        <translation>The game history %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 kann nicht geschrieben werden: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>GameListModel</name>
    <message>
        <source>abgebrochen</source>
        <translation>abandoned</translation>
    </message>
    <message>
        <source>Schummelmodus</source>
        <translation>cheat mode</translation>
    </message>
    <message>
        <source>beendet</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Verschenkt</source>
        <translation>Given away</translation>
    </message>
    <message>
        <source>Glück</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>State</translation>
    </message>
</context>
<context>
    <name>HistogramChart</name>
    <message>
        <source>Noch keine Spiele</source>
        <translation>No games yet</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Das Spiel konnte nicht in die Spielchronik %1 geschrieben werden:
%2

Das Spiel geht weiter.</source>
        <translation>The game could not be written to the game history %1:
%2

The game goes on.</translation>
    </message>
    <message>
        <source>Die Spielchronik %1 war beschädigt oder stammt nicht von Quintra. Sie liegt jetzt unverändert als %2 daneben; eine neue Spielchronik wurde angelegt.</source>
        <translation>The game history %1 was damaged or does not come from Quintra. It now lies unchanged beside it as %2; a new game history has been started.</translation>
    </message>
    <message>
        <source>Die Spielchronik %1 stammt von einer neueren Version von Quintra. Sie wird gezeigt, aber nicht verändert: neue Spiele kommen nicht hinein.</source>
        <translation>The game history %1 comes from a newer version of Quintra. It is shown but not changed: new games are not added to it.</translation>
    </message>
    <message>
        <source>Die Spielchronik %1 kann nicht geöffnet werden:
%2

Das Spiel geht weiter, ohne die Spiele aufzuheben.</source>
        <translation>The game history %1 cannot be opened:
%2

The game goes on without keeping the games.</translation>
    </message>
    <message>
        <source>Die Spielchronik steht nicht zur Verfügung, weil ein Teil des Programms fehlt:
%1

Das Spiel geht weiter, ohne die Spiele aufzuheben.</source>
        <translation>The game history is not available because a part of the program is missing:
%1

The game goes on without keeping the games.</translation>
    </message>
    <message>
        <source>Die Spielchronik %1 ist schreibgeschützt. Sie wird gezeigt, aber nicht verändert: die Spiele dieser Sitzung werden nur bis zum Beenden gezeigt und nicht aufgehoben.</source>
        <translation>The game history %1 is read-only. It is shown but not changed: the games of this session are shown only until you quit and are not kept.</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>Der Ordner ist schreibgeschützt.</source>
        <translation>The folder is read-only.</translation>
    </message>
    <message>
        <source>Die Verknüpfung führt zu keiner Datei.</source>
        <translation>The link leads to no file.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>This is not an ordinary file.</translation>
    </message>
    <message>
        <source>Die Datei gehört einem anderen Benutzer.</source>
        <translation>The file belongs to another user.</translation>
    </message>
</context>
<context>
    <name>MoveWords</name>
    <message>
        <source>„%1“ streichen</source>
        <translation>cross out “%1”</translation>
    </message>
    <message>
        <source>„%1“ eintragen (%2)</source>
        <translation>score “%1” (%2)</translation>
    </message>
    <message>
        <source>alle Würfel halten</source>
        <translation>keep all dice</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1 Punkt</source>
        <translation>%1 point</translation>
    </message>
</context>
<context>
    <name>Moves</name>
    <message>
        <source>„%1“ eintragen</source>
        <translation>score “%1”</translation>
    </message>
    <message>
        <source>alle Würfel neu würfeln</source>
        <translation>reroll all dice</translation>
    </message>
    <message>
        <source>%1 halten</source>
        <translation>keep %1</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>Würfel %1: noch nicht gewürfelt</source>
        <translation>Die %1, not rolled yet</translation>
    </message>
    <message>
        <source>Würfel %1: %2</source>
        <translation>Die %1, showing %2</translation>
    </message>
    <message>
        <source>1 Punkt</source>
        <translation>1 point</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1, Taste %2</source>
        <translation>%1, key %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: scored %2</translation>
    </message>
    <message>
        <source>%1: frei</source>
        <translation>%1: open</translation>
    </message>
    <message>
        <source>%1: frei, passt, jetzt %2</source>
        <translation>%1: open, suggested, would score %2</translation>
    </message>
    <message>
        <source>%1: frei, jetzt %2</source>
        <translation>%1: open, would score %2</translation>
    </message>
    <message>
        <source>Passt: %1.</source>
        <translation>Fits: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between categories</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1. Versuch</source>
        <translation>Roll %1</translation>
    </message>
    <message>
        <source>Sammy: gib Würfel %1 frei.</source>
        <translation>Sammy: release die %1.</translation>
    </message>
    <message>
        <source>Sammy: halte Würfel %1.</source>
        <translation>Sammy: hold die %1.</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the values of the dice</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>Gehalten: Würfel %1.</source>
        <translation>Dice held: %1.</translation>
    </message>
    <message>
        <source>Sammy: %1</source>
        <translation>Sammy: %1</translation>
    </message>
    <message>
        <source>Würfel %1 gehalten.</source>
        <translation>Die %1 held.</translation>
    </message>
    <message>
        <source>Würfel %1 nicht gehalten.</source>
        <translation>Die %1 released.</translation>
    </message>
    <message>
        <source>%1: %2 eingetragen, Gesamtpunkte %3.</source>
        <translation>%1: scored %2, total %3.</translation>
    </message>
    <message>
        <source>Runde %1 von %2.</source>
        <translation>Turn %1 of %2.</translation>
    </message>
    <message>
        <source>Neues Spiel.</source>
        <translation>New game.</translation>
    </message>
    <message>
        <source>Spielende: %1.</source>
        <translation>Game over: %1.</translation>
    </message>
    <message>
        <source>Spielende: %1, kein Platz in der Bestenliste.</source>
        <translation>Game over: %1, not in the high scores.</translation>
    </message>
    <message>
        <source>Spielende: %1, %2. Platz.</source>
        <translation>Game over: %1, place %2.</translation>
    </message>
    <message>
        <source>F2 beginnt ein neues Spiel.</source>
        <translation>F2 starts a new game.</translation>
    </message>
    <message>
        <source>Erst würfeln.</source>
        <translation>Roll first.</translation>
    </message>
    <message>
        <source>Kein Wurf mehr in dieser Runde.</source>
        <translation>No roll left in this turn.</translation>
    </message>
    <message>
        <source>Das Spiel ist vorbei: F2 beginnt ein neues.</source>
        <translation>The game is over: F2 starts a new one.</translation>
    </message>
    <message>
        <source>%1 ist schon eingetragen.</source>
        <translation>%1 is scored already.</translation>
    </message>
    <message>
        <source>%1: frei, Tipp des letzten Wurfs</source>
        <translation>%1: open, suggested for the last roll</translation>
    </message>
</context>
<context>
    <name>RollEvaluation</name>
    <message>
        <source>Das sind ja %1 mal die %2! Also %3 Punkte</source>
        <translation>Look, %1 dice showing %2! That&apos;s %3 points</translation>
    </message>
    <message>
        <source>F U L L H O U S E</source>
        <translation>F U L L  H O U S E</translation>
    </message>
    <message>
        <source>Klein ist ja auch ganz fein!</source>
        <translation>Small is beautiful too!</translation>
    </message>
    <message>
        <source>Ich bau ne große Straße, trallala</source>
        <translation>I&apos;m building a large straight, la-di-da</translation>
    </message>
    <message>
        <source>Super - ein Q U I N T R A! Du bist ein Genie!</source>
        <translation>Wow, a Q U I N T R A! You&apos;re a genius!</translation>
    </message>
</context>
<context>
    <name>Sammy</name>
    <message>
        <source>Eins</source>
        <translation>One</translation>
    </message>
    <message>
        <source>Zwei</source>
        <translation>Two</translation>
    </message>
    <message>
        <source>Drei</source>
        <translation>Three</translation>
    </message>
    <message>
        <source>Vier</source>
        <translation>Four</translation>
    </message>
    <message>
        <source>Fünf</source>
        <translation>Five</translation>
    </message>
    <message>
        <source>Sechs</source>
        <translation>Six</translation>
    </message>
    <message>
        <source>%1 Einsen</source>
        <translation>%1 Ones</translation>
    </message>
    <message>
        <source>%1 Zweier</source>
        <translation>%1 Twos</translation>
    </message>
    <message>
        <source>%1 Dreier</source>
        <translation>%1 Threes</translation>
    </message>
    <message>
        <source>%1 Vieren</source>
        <translation>%1 Fours</translation>
    </message>
    <message>
        <source>%1 Fünfen</source>
        <translation>%1 Fives</translation>
    </message>
    <message>
        <source>%1 Sechsen</source>
        <translation>%1 Sixes</translation>
    </message>
    <message>
        <source>Du hast doch eh keine Chance!</source>
        <translation>You don&apos;t stand a chance anyway!</translation>
    </message>
    <message>
        <source>Bist Du schlecht!</source>
        <translation>Boy, are you bad!</translation>
    </message>
    <message>
        <source>Jetzt bin ich beleidigt!</source>
        <translation>Now I&apos;m offended!</translation>
    </message>
    <message>
        <source>Tja, Glück in der Liebe, Pech im Spiel!</source>
        <translation>Oh well, lucky in love, unlucky at dice!</translation>
    </message>
    <message>
        <source>Wenn Du mich fragst, solltest Du die %1 anklicken!</source>
        <translation>If you ask me, you should click the %1!</translation>
    </message>
    <message>
        <source>An Deiner Stelle, würde ich nochmal neu würfeln</source>
        <translation>If I were you, I&apos;d roll again</translation>
    </message>
    <message>
        <source>Tja, Glück in der Liebe, Glück im Spiel!</source>
        <translation>Oh well, lucky in love, lucky at dice!</translation>
    </message>
</context>
<context>
    <name>SeriesChart</name>
    <message>
        <source>Noch keine Spiele</source>
        <translation>No games yet</translation>
    </message>
</context>
<context>
    <name>SolveTool</name>
    <message>
        <source>Aufruf: quintra-solve [Optionen]

Berechnet die Strategie mit der höchsten erwarteten Endsumme und gibt diese
Endsumme aus.

  --points Q,B,KS,GS,FH  Punkte für Quintra, Bonus, Kleine Straße, Große Straße
                         und Fullhouse (Vorgabe 75,25,35,45,30)
  --card PLATZ=PUNKTE,.. schon eingetragene Kategorien, Platz 1 (1 er) bis
                         14 (Chance), z. B. 1=3,13=75
  --dice W,W,W,W,W       die fünf Würfel der Stellung, z. B. 6,6,6,6,2
  --roll N               wie oft in diesem Zug gewürfelt wurde (1 bis 3, Vorgabe 1)
  --simulate N           N Spiele mit der besten Strategie spielen und den
                         Mittelwert neben die exakte Erwartung stellen
  --seed N               Startwert der Simulation (Vorgabe 1)
  --threads N            Anzahl der Rechenfäden (Vorgabe: alle Kerne)
  --help                 diese Hilfe

Ohne --card und --dice gilt das leere Blatt. Die Lösung für ein Punkteschema
wird unter $XDG_CACHE_HOME/Helvox/Quintra zwischengespeichert.
</source>
        <translation>Usage: quintra-solve [options]

Works out the strategy with the highest expected final total and prints that
total.

  --points Q,B,SS,LS,FH  points for Quintra, Bonus, Small Straight, Large
                         Straight and Full House (default 75,25,35,45,30)
  --card PLACE=POINTS,.. categories already scored, place 1 (Ones) to
                         14 (Chance), e.g. 1=3,13=75
  --dice D,D,D,D,D       the five dice of the position, e.g. 6,6,6,6,2
  --roll N               how many times this turn has rolled (1 to 3, default 1)
  --simulate N           play N games with the best strategy and show their
                         average next to the exact expected value
  --seed N               seed of the simulation (default 1)
  --threads N            number of threads (default: all cores)
  --help                 this help

Without --card and --dice the card is empty. The solution for a points scheme
is cached under $XDG_CACHE_HOME/Helvox/Quintra.
</translation>
    </message>
    <message>
        <source>%1: „%2“ ist keine Zahl von %3 bis %4</source>
        <translation>%1: “%2” is not a number from %3 to %4</translation>
    </message>
    <message>
        <source>--points braucht fünf Zahlen</source>
        <translation>--points needs five numbers</translation>
    </message>
    <message>
        <source>--card: „%1“ statt PLATZ=PUNKTE</source>
        <translation>--card: “%1” instead of PLACE=POINTS</translation>
    </message>
    <message>
        <source>--card: Platz %1 doppelt</source>
        <translation>--card: place %1 given twice</translation>
    </message>
    <message>
        <source>--dice braucht fünf Würfel</source>
        <translation>--dice needs five dice</translation>
    </message>
    <message>
        <source>unbekannte Option oder Wert fehlt: %1</source>
        <translation>unknown option or missing value: %1</translation>
    </message>
    <message>
        <source>unbekannte Option: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>Würfel nach dem %1. Wurf:</source>
        <translation>Dice after roll %1:</translation>
    </message>
    <message>
        <source> (%1 weniger)</source>
        <translation> (%1 less)</translation>
    </message>
    <message>
        <source>--card: das Blatt ist schon voll</source>
        <translation>--card: the card is already full</translation>
    </message>
    <message>
        <source>Punkte: Quintra %1, Bonus %2, Kleine Straße %3, Große Straße %4, Fullhouse %5
</source>
        <translation>Points: Quintra %1, Bonus %2, Small Straight %3, Large Straight %4, Full House %5
</translation>
    </message>
    <message>
        <source>Erwartete Endsumme: %1
</source>
        <translation>Expected final total: %1
</translation>
    </message>
    <message>
        <source>Gelöst in %1 s
</source>
        <translation>Solved in %1 s
</translation>
    </message>
    <message>
        <source>Simulation: %1 Spiele, Mittelwert %2, Standardfehler %3, Abweichung %4 Standardfehler
</source>
        <translation>Simulation: %1 games, mean %2, standard error %3, deviation %4 standard errors
</translation>
    </message>
    <message>
        <source>quintra-solve: %1
(--help zeigt die Optionen)
</source>
        <translation>quintra-solve: %1
(--help shows the options)
</translation>
    </message>
    <message>
        <source> (gleich gut)</source>
        <translation> (just as good)</translation>
    </message>
    <message>
        <source>--card: %1 Punkte sind auf Platz %2 nicht möglich</source>
        <translation>--card: %1 points are not possible in place %2</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Der Wert „%1“ in %2 ist kein Text und kann nicht gelesen werden.</source>
        <translation>The value “%1” in %2 is not a text and cannot be read.</translation>
    </message>
    <message>
        <source>Sie kann nicht gelesen werden (%1).</source>
        <translation>It cannot be read (%1).</translation>
    </message>
    <message>
        <source>Die gespeicherten Einstellungen und die Bestenliste in der Datei
%1
sind nicht lesbar: %2

Das Spiel startet mit den Standardwerten. </source>
        <translation>The saved settings and high scores in the file
%1
cannot be read: %2

The game starts with the default values. </translation>
    </message>
    <message>
        <source>Die alte Datei bleibt unverändert erhalten als
%1</source>
        <translation>The old file is kept unchanged as
%1</translation>
    </message>
    <message>
        <source>Die alte Datei konnte nicht beiseitegelegt werden; sie wird beim Beenden nicht überschrieben.</source>
        <translation>The old file could not be set aside; it will not be overwritten on exit.</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>Unbekannt</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Sie enthält Binärdaten.</source>
        <translation>It contains binary data.</translation>
    </message>
    <message>
        <source>Sie enthält ungültige Zeichen.</source>
        <translation>It contains invalid characters.</translation>
    </message>
    <message>
        <source>Sie ist unvollständig (mitten in einer Zeile abgeschnitten).</source>
        <translation>It is incomplete (cut off in the middle of a line).</translation>
    </message>
    <message>
        <source>Zeile %1 ist keine Einstellung.</source>
        <translation>Line %1 is not a setting.</translation>
    </message>
    <message>
        <source>
Die Datei bleibt unverändert erhalten als
%1</source>
        <translation>
The file is kept unchanged as
%1</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht angelegt werden.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>Die beschädigte Datei %1 kann nicht beiseitegelegt werden; sie wird nicht überschrieben.</source>
        <translation>The damaged file %1 cannot be set aside; it is not overwritten.</translation>
    </message>
    <message>
        <source>Die Einstellungen und die Bestenliste konnten nicht in
%1
gespeichert werden: %2</source>
        <translation>The settings and high scores could not be saved in
%1
Reason: %2</translation>
    </message>
    <message>
        <source>Highscore wurde gelöscht!</source>
        <translation>High scores have been cleared!</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr frei.</source>
        <translation>There is no space left on the disk.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The disk is write-protected.</translation>
    </message>
    <message>
        <source>Sie ist keine gewöhnliche Datei.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>Sie bleibt unverändert an ihrem Platz; die Einstellungen und die Bestenliste dieser Sitzung werden nicht gespeichert.</source>
        <translation>It stays unchanged where it is; the settings and high scores of this session are not saved.</translation>
    </message>
    <message>
        <source>Sie ist keine gewöhnliche Datei und wird nicht überschrieben.</source>
        <translation>It is not a regular file and is not overwritten.</translation>
    </message>
    <message>
        <source>Die beschädigte Datei kann nicht beiseitegelegt werden; sie wird nicht überschrieben.</source>
        <translation>The damaged file cannot be set aside; it is not overwritten.</translation>
    </message>
    <message>
        <source>Sie ist viel zu groß für eine Einstellungsdatei.</source>
        <translation>It is far too large for a settings file.</translation>
    </message>
    <message>
        <source>Zeile %1 enthält einen einzelnen Wagenrücklauf (CR).</source>
        <translation>Line %1 contains a lone carriage return (CR).</translation>
    </message>
    <message>
        <source>Zeile %1 enthält einen Rückstrich (\) im Namen eines Werts.</source>
        <translation>Line %1 contains a backslash (\) in the name of a value.</translation>
    </message>
    <message>
        <source>Zeile %1 endet mit einem Rückstrich (\) und würde mit der nächsten verbunden.</source>
        <translation>Line %1 ends with a backslash (\) and would be joined to the next one.</translation>
    </message>
    <message>
        <source>Zeile %1 enthält ein Anführungszeichen (&quot;) ohne Gegenstück.</source>
        <translation>Line %1 contains a quotation mark (&quot;) without its counterpart.</translation>
    </message>
    <message>
        <source>Zeile %1 enthält ein Prozentzeichen (%) im Namen, das kein Zeichencode ist.</source>
        <translation>Line %1 contains a percent sign (%) in a name that is no character code.</translation>
    </message>
    <message>
        <source>Sie gehört einem anderen Benutzer.</source>
        <translation>It belongs to another user.</translation>
    </message>
    <message>
        <source>Die Datei
%1
ist schreibgeschützt. Die Einstellungen und die Bestenliste werden aus ihr gelesen, aber die Änderungen dieser Sitzung werden nicht gespeichert.</source>
        <translation>The file
%1
is read-only. The settings and high scores are read from it, but the changes of this session will not be saved.</translation>
    </message>
    <message>
        <source>Sie gehört einem anderen Benutzer und wird nicht überschrieben.</source>
        <translation>It belongs to another user and is not overwritten.</translation>
    </message>
    <message>
        <source>Der Wert „%1“ in Zeile %2 ist kein Text.</source>
        <translation>The value “%1” in line %2 is not a text.</translation>
    </message>
    <message>
        <source>Der Wert „%1“ in Zeile %2 würde anders gelesen, als er dasteht (Rückstrich, Semikolon oder Anführungszeichen).</source>
        <translation>The value “%1” in line %2 would be read differently from how it is written (backslash, semicolon or quotation mark).</translation>
    </message>
    <message>
        <source>Sie ist unvollständig (sie enthält keinen einzigen Wert).</source>
        <translation>It is incomplete (it holds no value at all).</translation>
    </message>
    <message>
        <source>Sie ist unvollständig (nach dem Wert „%1“ abgeschnitten).</source>
        <translation>It is incomplete (cut off after the value “%1”).</translation>
    </message>
    <message>
        <source>Der Ordner
%1
für die Einstellungen und die Bestenliste kann nicht angelegt werden.

Das Spiel startet mit den Standardwerten; die Einstellungen und die Bestenliste dieser Sitzung werden nicht gespeichert.</source>
        <translation>The folder
%1
for the settings and high scores cannot be created.

The game starts with the default values; the settings and high scores of this session will not be saved.</translation>
    </message>
    <message>
        <source>Sie ist schreibgeschützt und wird nicht ersetzt.</source>
        <translation>It is read-only and is not replaced.</translation>
    </message>
    <message>
        <source>Die Datei
%1
wurde verändert, während das Spiel lief, und ist so nicht lesbar: %2

Sie bleibt unverändert erhalten als
%3

Die Einstellungen und die Bestenliste sind gespeichert, mit den übrigen Zeilen der Datei, wie das Spiel sie zuletzt gelesen hatte.</source>
        <translation>The file
%1
was changed while the game was running and cannot be read as it is: %2

It is kept unchanged as
%3

The settings and the high scores have been saved, with the other lines of the file as the game last read them.</translation>
    </message>
    <message>
        <source>Quintra läuft als Administrator (root) mit dem persönlichen Ordner eines anderen Benutzers. Damit dort nichts entsteht, was diesem Benutzer nicht gehört, legt das Spiel
%1
nicht an.

Das Spiel startet mit den Standardwerten; die Einstellungen und die Bestenliste dieser Sitzung werden nicht gespeichert.</source>
        <translation>Quintra is running as administrator (root) with another user&apos;s home folder. So that nothing is made there that does not belong to that user, the game does not create
%1

The game starts with the default values; the settings and the high scores of this session are not saved.</translation>
    </message>
    <message>
        <source>Die Einstellungen und die Bestenliste in
%1
wurden geändert, während dieses Spiel lief: Quintra läuft offenbar ein zweites Mal mit denselben Einstellungen.

Beim Speichern werden beide zusammengeführt: die Bestenliste enthält die besten zehn Einträge beider, und was nur dort geändert wurde, bleibt erhalten.</source>
        <translation>The settings and the high scores in
%1
were changed while this game was running: Quintra seems to be running a second time with the same settings.

Saving merges the two: the high-score list holds the best ten entries of both, and what was changed only there is kept.</translation>
    </message>
</context>
<context>
    <name>TAdvisor</name>
    <message>
        <source>Der Profi rechnet die beste Strategie aus …</source>
        <translation>The pro is working out the best strategy …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Profi-Tipp</source>
        <translation>Pro Tip</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>%1 - von %2</source>
        <translation>%1 - by %2</translation>
    </message>
</context>
<context>
    <name>TFAbout</name>
    <message>
        <source>Über...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>von Helvox</source>
        <translation>by Helvox</translation>
    </message>
    <message>
        <source>Email an den Autor senden</source>
        <translation>Email the Author</translation>
    </message>
    <message>
        <source>Homepage des Autors besuchen</source>
        <translation>Visit the Author&apos;s Website</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Logo von Helvox</source>
        <translation>Helvox logo</translation>
    </message>
</context>
<context>
    <name>TFHigh</name>
    <message>
        <source>Bestenliste</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Top Ten</source>
        <translation>Top Ten</translation>
    </message>
    <message>
        <source>Nr1</source>
        <translation>Nr1</translation>
    </message>
    <message>
        <source>Nr2</source>
        <translation>Nr2</translation>
    </message>
    <message>
        <source>Nr3</source>
        <translation>Nr3</translation>
    </message>
    <message>
        <source>Nr4</source>
        <translation>Nr4</translation>
    </message>
    <message>
        <source>Nr5</source>
        <translation>Nr5</translation>
    </message>
    <message>
        <source>Nr6</source>
        <translation>Nr6</translation>
    </message>
    <message>
        <source>Nr7</source>
        <translation>Nr7</translation>
    </message>
    <message>
        <source>Nr8</source>
        <translation>Nr8</translation>
    </message>
    <message>
        <source>Nr9</source>
        <translation>Nr9</translation>
    </message>
    <message>
        <source>Nr10</source>
        <translation>Nr10</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>%1. Platz: %2, %3 Punkte, %4.</source>
        <translation>Place %1: %2, %3 points, %4.</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <comment>a date in the list as a screen reader hears it</comment>
        <translation>MMMM d, yyyy</translation>
    </message>
</context>
<context>
    <name>TFProfiTipp</name>
    <message>
        <source>Profi-Tipp</source>
        <translation>Pro Tip</translation>
    </message>
    <message>
        <source>Schummelmodus: Der Tipp rät wie im normalen Spiel, mit höchstens drei Würfen je Zug.</source>
        <translation>Cheat mode: the tip advises as in a normal game, with at most three rolls per turn.</translation>
    </message>
    <message>
        <source>Zug</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Kostet</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Das Blatt ist voll.</source>
        <translation>The card is full.</translation>
    </message>
    <message>
        <source>Das Spiel ist zu Ende.</source>
        <translation>The game is over.</translation>
    </message>
    <message>
        <source>Endsumme: %1</source>
        <translation>Final total: %1</translation>
    </message>
    <message>
        <source>Vor dem ersten Wurf dieses Zuges.</source>
        <translation>Before the first roll of this turn.</translation>
    </message>
    <message>
        <source>Bester Zug: würfeln</source>
        <translation>Best move: roll</translation>
    </message>
    <message>
        <source>Nach dem %1. Wurf: %2</source>
        <translation>After roll %1: %2</translation>
    </message>
    <message>
        <source>Bester Zug: %1</source>
        <translation>Best move: %1</translation>
    </message>
    <message>
        <source>Im Schnitt erreichbar</source>
        <translation>Expected score</translation>
    </message>
    <message>
        <source>Im Schnitt erreichbar bei bestem Spiel: %1</source>
        <translation>Expected final score with best play: %1</translation>
    </message>
    <message>
        <source>Gleich gut: %1</source>
        <translation>Just as good: %1</translation>
    </message>
    <message>
        <source>gleich gut</source>
        <translation>just as good</translation>
    </message>
</context>
<context>
    <name>TFRules</name>
    <message>
        <source>Spielregeln</source>
        <translation>Rules of the Game</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>die Summe aller Augen</source>
        <translation>the sum of all dice</translation>
    </message>
    <message>
        <source>Ein Spiel hat %1 Runden. In jeder Runde würfelst Du mit „Start“ bis zu dreimal mit fünf Würfeln. Zwischen den Würfen kannst Du Würfel halten: ein gehaltener Würfel ist oben rot markiert und behält beim nächsten Wurf seine Augen. Dann trägst Du den Wurf in ein freies Feld des Spielzettels ein; jedes Feld wird genau einmal belegt. Passt der Wurf nicht zum Feld, zählt er dort 0 Punkte. Ziel ist eine möglichst hohe Gesamtpunktzahl.</source>
        <translation>A game has %1 turns. In each turn you roll five dice up to three times with “Start”. Between rolls you can hold dice: a held die is marked red above it and keeps its face on the next roll. Then you enter the roll in a free box of the score card; every box is filled exactly once. If the roll does not fit the box, it scores 0 points there. The aim is the highest possible grand total.</translation>
    </message>
    <message>
        <source>Teil 1</source>
        <translation>Part 1</translation>
    </message>
    <message>
        <source>1 er bis 6 er</source>
        <translation>Ones to Sixes</translation>
    </message>
    <message>
        <source>die Augen aller Würfel mit dieser Zahl, zum Beispiel drei Vieren im Feld „4 er“: 12 Punkte</source>
        <translation>the sum of the dice showing that number, for example three fours in “Fours”: 12 points</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>%1 Punkte, sobald Teil 1 mindestens %2 Punkte hat</source>
        <translation>%1 points as soon as part 1 has at least %2 points</translation>
    </message>
    <message>
        <source>Teil 2</source>
        <translation>Part 2</translation>
    </message>
    <message>
        <source>höchstens drei verschiedene Augenzahlen: %1; das gilt auch für einen Drilling mit zwei anderen Würfeln</source>
        <translation>at most three different faces: %1; three of a kind with two other dice counts too</translation>
    </message>
    <message>
        <source>mindestens drei gleiche Würfel: %1</source>
        <translation>at least three dice alike: %1</translation>
    </message>
    <message>
        <source>mindestens vier gleiche Würfel: %1</source>
        <translation>at least four dice alike: %1</translation>
    </message>
    <message>
        <source>drei gleiche und zwei gleiche Würfel, oder fünf gleiche: %1 Punkte</source>
        <translation>three dice alike and two alike, or five alike: %1 points</translation>
    </message>
    <message>
        <source>vier Augenzahlen in Folge (1 bis 4, 2 bis 5 oder 3 bis 6): %1 Punkte</source>
        <translation>four faces in a row (1 to 4, 2 to 5 or 3 to 6): %1 points</translation>
    </message>
    <message>
        <source>fünf Augenzahlen in Folge (1 bis 5 oder 2 bis 6): %1 Punkte</source>
        <translation>five faces in a row (1 to 5 or 2 to 6): %1 points</translation>
    </message>
    <message>
        <source>fünf gleiche Würfel: %1 Punkte</source>
        <translation>five dice alike: %1 points</translation>
    </message>
    <message>
        <source>jeder Wurf: %1</source>
        <translation>any roll: %1</translation>
    </message>
    <message>
        <source>Tipps</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Sammy kommentiert jeden Wurf. Sind die Tipps eingeschaltet, werden rot markiert: das Feld der häufigsten Augenzahl, bei drei oder vier gleichen die Pasch-Felder und „2 Paar“, Fullhouse, die Straßen und Quintra. Ist ein solches Feld schon belegt, wird stattdessen die Chance markiert.</source>
        <translation>Sammy comments on every roll. With the tips switched on, these boxes are marked red: the box of the most frequent face, with three or four alike the “of a Kind” boxes and “Two Pairs”, Full House, the straights and Quintra. Where such a box is already filled, Chance is marked instead.</translation>
    </message>
    <message>
        <source>Schummelmodus</source>
        <translation>Cheat Mode</translation>
    </message>
    <message>
        <source>Mit dem Passwort im Menü Optionen eingeschaltet, erlaubt er beliebig viele Würfe in einer Runde. Ein Spiel im Schummelmodus kommt nicht in die Bestenliste. Jedes neue Spiel schaltet ihn aus.</source>
        <translation>Switched on with the password in the Options menu, it allows any number of rolls in a turn. A game in cheat mode does not enter the high scores. Every new game switches it off.</translation>
    </message>
    <message>
        <source>Bestenliste</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Die zehn besten Ergebnisse mit Namen, Punkten und Datum. Reicht Deine Gesamtpunktzahl für die ersten zehn, gibst Du Deinen Namen ein (höchstens 20 Zeichen).</source>
        <translation>The ten best results with name, points and date. If your grand total makes the top ten, you enter your name (at most 20 characters).</translation>
    </message>
    <message>
        <source>Tastatur</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Die Taste 0 (auch auf dem Ziffernblock) würfelt, wo der Fokus im Fenster auch steht, ebenso Alt+S. Die Tasten 1 bis 5 halten die Würfel 1 bis 5 oder lassen sie los. Die Buchstaben A bis N tragen den Wurf in die Felder des Spielzettels ein, in seiner Reihenfolge: A in „1 er“, B in „2 er“ und so fort bis F in „6 er“, G in „2 Paar“, H in „3 er Pasch“, I in „4 er Pasch“, J in „Fullhouse“, K in „Kleine Straße“, L in „Große Straße“, M in „Quintra“ und N in „Chance“; mit der Umschalttaste führt der Buchstabe nur zum Feld.</source>
        <translation>The 0 key (on the number pad too) rolls wherever the focus is in the window, and so does Alt+S. The keys 1 to 5 hold or release dice 1 to 5. The letters A to N score the roll in the boxes of the score card, in its order: A in “Ones”, B in “Twos” and so on up to F in “Sixes”, G in “Two Pairs”, H in “Three of a Kind”, I in “Four of a Kind”, J in “Full House”, K in “Small Straight”, L in “Large Straight”, M in “Quintra” and N in “Chance”; with Shift the letter only moves to the box.</translation>
    </message>
    <message>
        <source>Tab führt von „Start“ über die fünf Würfel und den Spielzettel zu den Knöpfen. Leertaste oder Eingabetaste halten einen Würfel oder lassen ihn los und tragen den Wurf in ein Feld ein; die Eingabetaste des Ziffernblocks tut es nicht. Auf den Würfeln führen die Pfeiltasten links und rechts zum Nachbarn. Im Spielzettel führen die Pfeiltasten hinauf und hinunter durch beide Teile, links und rechts zur selben Zeile des anderen Teils, Pos1 und Ende zum ersten und letzten Feld, Bild auf und Bild ab zum nächsten freien Feld darüber oder darunter.</source>
        <translation>Tab moves from “Start” through the five dice and the score card to the buttons. Space or Return holds or releases a die, and scores the roll in a box of the card; the number pad’s Enter does not. On the dice, the left and right arrows move to the next die. On the score card, up and down move through both parts, left and right to the same row of the other part, Home and End to the first and the last box, Page Up and Page Down to the next open box above or below.</translation>
    </message>
    <message>
        <source>F1 öffnet „Über“, F2 beginnt ein neues Spiel, F5 zeigt den Profi-Tipp, F6 die Spielanalyse, F7 die Statistik, F10 beendet das Programm, F12 legt es in den Infobereich. Escape schließt ein Fenster.</source>
        <translation>F1 opens “About”, F2 starts a new game, F5 shows the Pro Tip, F6 the game analysis, F7 the statistics, F10 quits, and F12 hides the game in the notification area. Escape closes a window.</translation>
    </message>
    <message>
        <source>Mit einem Screenreader</source>
        <translation>With a screen reader</translation>
    </message>
    <message>
        <source>Nach jedem Wurf hörst Du die Augen der fünf Würfel, die Felder, in die der Wurf passt (sie sind auf dem Bildschirm rot markiert), und den Versuch; Sammys Rat nennt den Würfel, den Du halten sollst. Die Taste W wiederholt das zuletzt Gesagte vollständig, mit den gehaltenen Würfeln und Sammys Spruch. Ein Feld sagt seinen Buchstaben und, solange es frei ist, was der Wurf dort jetzt brächte. Eine Taste, die gerade nichts tun kann, sagt warum, etwa „Erst würfeln.“ Eintragen lässt sich nicht rückgängig machen: darum trägt die Eingabetaste des Ziffernblocks, mit der der Screenreader sagt, wo Du bist, nie etwas ein.</source>
        <translation>After each roll you hear the five dice, the boxes the roll fits (marked red on the screen) and the roll number; Sammy’s advice names the die to hold. The R key says the last line again in full, with the dice held and Sammy’s remark. A box says its letter and, while it is open, what the roll would score there now. A key that can do nothing at the moment says why, for example “Roll first.” An entry cannot be taken back: so the number pad’s Enter, which the screen reader uses to say where you are, never scores anything.</translation>
    </message>
</context>
<context>
    <name>TFSetup</name>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Taskicon in der Taskleiste anzeigen</source>
        <translation>Show an icon in the notification area</translation>
    </message>
    <message>
        <source>Sounds abspielen</source>
        <translation>Play sounds</translation>
    </message>
    <message>
        <source>Würfelsound abspielen</source>
        <translation>Play the dice sound</translation>
    </message>
    <message>
        <source>Sprache abspielen</source>
        <translation>Play speech</translation>
    </message>
    <message>
        <source>Sonstige Sounds abspielen</source>
        <translation>Play other sounds</translation>
    </message>
    <message>
        <source>Sammy anzeigen</source>
        <translation>Show Sammy</translation>
    </message>
    <message>
        <source>Bestenliste auch bei Niederlage anzeigen</source>
        <translation>Show high scores after a loss</translation>
    </message>
    <message>
        <source>Tipps anzeigen</source>
        <translation>Show tips</translation>
    </message>
    <message>
        <source>Punkteverteilung</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Quintra</source>
        <translation>Quintra</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Fullhouse</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Kleine Straße</source>
        <translation>Small Straight</translation>
    </message>
    <message>
        <source>Große Straße</source>
        <translation>Large Straight</translation>
    </message>
    <message>
        <source>Über...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Annehmen</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Bei Veränderung der Werte wird die Highscore gelöscht!</source>
        <translation>Changing the values clears the high scores!</translation>
    </message>
</context>
<context>
    <name>TFSpielanalyse</name>
    <message>
        <source>Spielanalyse</source>
        <translation>Game Analysis</translation>
    </message>
    <message>
        <source>Zug</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Wurf</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Dice</translation>
    </message>
    <message>
        <source>Entscheidung</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>Beste Alternative</source>
        <translation>Best alternative</translation>
    </message>
    <message>
        <source>Ergebnis: %1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>Glück der Würfel: %1</source>
        <translation>Luck of the dice: %1</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Verschenkt</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Im Schnitt erreichbare Endsumme im Lauf des Spiels (unten die Züge):</source>
        <translation>Expected final score over the game (turns along the bottom):</translation>
    </message>
    <message>
        <source>Freiwurf</source>
        <translation>Free roll</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, gleich gut</source>
        <translation>%1, just as good</translation>
    </message>
    <message>
        <source>Die Punktwerte wurden während des Spiels geändert. Bewertet wird mit den Punkten des Blatts: Quintra %1, Kleine Straße %2, Große Straße %3, Fullhouse %4, Bonus %5.</source>
        <translation>The point values were changed during the game. It is judged by the points of the card: Quintra %1, Small Straight %2, Large Straight %3, Full House %4, Bonus %5.</translation>
    </message>
    <message>
        <source>Schummelmodus: Der freie Wurf (markiert als „Freiwurf“) zählt weder zum Geschick noch zum Glück.</source>
        <translation>Cheat mode: the free roll (marked “Free roll”) counts neither as skill nor as luck.</translation>
    </message>
    <message>
        <source>Schummelmodus: %1 freie Würfe (markiert als „Freiwurf“) zählen weder zum Geschick noch zum Glück.</source>
        <translation>Cheat mode: %1 free rolls (marked “Free roll”) count neither as skill nor as luck.</translation>
    </message>
    <message>
        <source>Zu Beginn im Schnitt erreichbar bei bestem Spiel: %1</source>
        <translation>Expected at the start with best play: %1</translation>
    </message>
    <message>
        <source>Jetzt im Schnitt erreichbar: %1 (Spiel läuft)</source>
        <translation>Expected now: %1 (game in progress)</translation>
    </message>
    <message>
        <source>Verschenkte Punkte: %1</source>
        <translation>Points lost: %1</translation>
    </message>
</context>
<context>
    <name>TFStatistik</name>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>&amp;Zeitraum:</source>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <source>Alle Spiele</source>
        <translation>All games</translation>
    </message>
    <message>
        <source>Die letzten 30 Tage</source>
        <translation>The last 30 days</translation>
    </message>
    <message>
        <source>Die letzten 100 Spiele</source>
        <translation>The last 100 games</translation>
    </message>
    <message>
        <source>&amp;Schummelspiele statt der normalen zeigen</source>
        <translation>&amp;Show cheat-mode games instead of the others</translation>
    </message>
    <message>
        <source>Kennzahl</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Kennzahlen</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Gesamtpunkte Spiel für Spiel (Punkte) und gleitender Durchschnitt über %1 Spiele (rote Linie):</source>
        <translation>Total game by game (dots) and moving average over %1 games (red line):</translation>
    </message>
    <message>
        <source>Verlauf der Gesamtpunkte</source>
        <translation>Totals over time</translation>
    </message>
    <message>
        <source>Ü&amp;berblick</source>
        <translation>O&amp;verview</translation>
    </message>
    <message>
        <source>Verteilung der Gesamtpunkte</source>
        <translation>Distribution of totals</translation>
    </message>
    <message>
        <source>Gesamtpunkte</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Spiele je Punktebereich</source>
        <translation>Games per band of totals</translation>
    </message>
    <message>
        <source>&amp;Verteilung</source>
        <translation>&amp;Distribution</translation>
    </message>
    <message>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Punkte im Schnitt</source>
        <translation>Average points</translation>
    </message>
    <message>
        <source>Mit 0 gestrichen</source>
        <translation>Struck with 0</translation>
    </message>
    <message>
        <source>Gestrichen in %</source>
        <translation>Struck in %</translation>
    </message>
    <message>
        <source>Kategorien</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>&amp;Kategorien</source>
        <translation>&amp;Categories</translation>
    </message>
    <message>
        <source>Geschick und Glück</source>
        <translation>Skill and luck</translation>
    </message>
    <message>
        <source>Verschenkte Punkte gegenüber bestem Spiel, Spiel für Spiel, und gleitender Durchschnitt über %1 Spiele (rote Linie); weniger ist besser:</source>
        <translation>Points given away against perfect play, game by game, and moving average over %1 games (red line); less is better:</translation>
    </message>
    <message>
        <source>Verlauf der verschenkten Punkte</source>
        <translation>Points given away over time</translation>
    </message>
    <message>
        <source>&amp;Geschick und Glück</source>
        <translation>S&amp;kill and Luck</translation>
    </message>
    <message>
        <source>Liste der Spiele</source>
        <translation>List of games</translation>
    </message>
    <message>
        <source>&amp;Analyse des Spiels zeigen</source>
        <translation>Show the game&apos;s &amp;analysis</translation>
    </message>
    <message>
        <source>Als &amp;CSV-Datei exportieren …</source>
        <translation>Export as &amp;CSV file …</translation>
    </message>
    <message>
        <source>S&amp;piele</source>
        <translation>&amp;Games</translation>
    </message>
    <message>
        <source>Schl&amp;ießen</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>In diesem Zeitraum wurde kein Spiel im Schummelmodus beendet.</source>
        <translation>No game in cheat mode was finished in this period.</translation>
    </message>
    <message>
        <source>In diesem Zeitraum wurde noch kein Spiel beendet. Jedes Spiel, das Du zu Ende spielst oder abbrichst, erscheint hier.</source>
        <translation>No game was finished in this period yet. Every game you play to the end or abandon appears here.</translation>
    </message>
    <message>
        <source>Beendete Spiele</source>
        <translation>Games finished</translation>
    </message>
    <message>
        <source>Abgebrochene Spiele</source>
        <translation>Games abandoned</translation>
    </message>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Bestes Spiel</source>
        <translation>Best game</translation>
    </message>
    <message>
        <source>Schlechtestes Spiel</source>
        <translation>Worst game</translation>
    </message>
    <message>
        <source>Standardabweichung</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Bonus erreicht</source>
        <translation>Bonus reached</translation>
    </message>
    <message>
        <source>%1 mal (%2 %)</source>
        <translation>%1 times (%2 %)</translation>
    </message>
    <message>
        <source>Gewürfelte Quintras</source>
        <translation>Quintras rolled</translation>
    </message>
    <message>
        <source>Längste Serie über dem Durchschnitt</source>
        <translation>Longest run above average</translation>
    </message>
    <message>
        <source>Gleitender Durchschnitt zuletzt</source>
        <translation>Latest moving average</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Bewertete Spiele</source>
        <translation>Games judged</translation>
    </message>
    <message>
        <source>Noch nicht bewertet</source>
        <translation>Not judged yet</translation>
    </message>
    <message>
        <source>Verschenkte Punkte im Schnitt</source>
        <translation>Average points given away</translation>
    </message>
    <message>
        <source>Glück der Würfel im Schnitt</source>
        <translation>Average luck of the dice</translation>
    </message>
    <message>
        <source>Dein Durchschnitt</source>
        <translation>Your average</translation>
    </message>
    <message>
        <source>Im Schnitt bei bestem Spiel</source>
        <translation>Average with perfect play</translation>
    </message>
    <message>
        <source>Verschenkt zuletzt (gleitender Durchschnitt)</source>
        <translation>Latest given away (moving average)</translation>
    </message>
    <message>
        <source>Am besten gespielt</source>
        <translation>Best played</translation>
    </message>
    <message>
        <source>%1: %2 Punkte, %3 verschenkt</source>
        <translation>%1: %2 points, %3 given away</translation>
    </message>
    <message>
        <source>Die Züge dieses Spiels sind nicht lesbar.</source>
        <translation>The moves of this game cannot be read.</translation>
    </message>
    <message>
        <source>Spiele exportieren</source>
        <translation>Export games</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>%1 kann nicht geschrieben werden: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
    <message>
        <source>1 Spiel</source>
        <translation>1 game</translation>
    </message>
    <message>
        <source>%1 Spiele</source>
        <translation>%1 games</translation>
    </message>
    <message>
        <source>Die Spiele werden gelesen …</source>
        <translation>Reading the games …</translation>
    </message>
    <message>
        <source>Heute</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Diese Woche</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>Dieser Monat</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Die Spielchronik kann nicht gelesen werden: %1</source>
        <translation>The game history cannot be read: %1</translation>
    </message>
    <message>
        <source>%1 am %2</source>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>Aktuelle Serie über dem Durchschnitt</source>
        <translation>Current run above average</translation>
    </message>
    <message>
        <source>Noch keine Spiele.</source>
        <translation>No games yet.</translation>
    </message>
    <message>
        <source>%1 vom %2 bis %3; höchster Wert %4, niedrigster %5.</source>
        <translation>%1 from %2 to %3; highest %4, lowest %5.</translation>
    </message>
    <message>
        <source>Gleitender Durchschnitt anfangs %1, zuletzt %2.</source>
        <translation>Moving average first %1, latest %2.</translation>
    </message>
    <message>
        <source>Zeitraum: %1</source>
        <translation>Period: %1</translation>
    </message>
    <message>
        <source>Schummelspiele</source>
        <translation>cheat-mode games</translation>
    </message>
    <message>
        <source>%1%2: %3, Durchschnitt %4</source>
        <translation>%1%2: %3, average %4</translation>
    </message>
    <message>
        <source>Verlauf der Gesamtpunkte: %1</source>
        <translation>Totals over time: %1</translation>
    </message>
    <message>
        <source>Verlauf der verschenkten Punkte: %1</source>
        <translation>Points given away over time: %1</translation>
    </message>
</context>
<context>
    <name>TFmain</name>
    <message>
        <source>Quintra</source>
        <translation>Quintra</translation>
    </message>
    <message>
        <source>Spielkonsole</source>
        <translation>Dice</translation>
    </message>
    <message>
        <source>1. Versuch</source>
        <translation>Roll 1 of 3</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Punkte Teil 1</source>
        <translation>Points Part 1</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Punkte Teil 2</source>
        <translation>Points Part 2</translation>
    </message>
    <message>
        <source>Gesamtpunkte</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Teil 1</source>
        <translation>Part 1</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>(25 Punkte)</source>
        <translation>(25 points)</translation>
    </message>
    <message>
        <source>Teil 2</source>
        <translation>Part 2</translation>
    </message>
    <message>
        <source>Sammy</source>
        <translation>Sammy</translation>
    </message>
    <message>
        <source>Hallo</source>
        <translation>Hello</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Normalmodus</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Schummelmodus</source>
        <translation>Cheat mode</translation>
    </message>
    <message>
        <source>Bedienung</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>&amp;Neues Spiel</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>&amp;Bestenliste</source>
        <translation>Hi&amp;gh Scores</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Soundeinstellungen</source>
        <translation>&amp;Sound Settings</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Spiel &amp;abbrechen</source>
        <translation>&amp;Abandon Game</translation>
    </message>
    <message>
        <source>Programm &amp;minimieren</source>
        <translation>&amp;Minimize Program</translation>
    </message>
    <message>
        <source>F12</source>
        <translation>F12</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message>
        <source>Schummel&amp;modus</source>
        <translation>Cheat &amp;Mode</translation>
    </message>
    <message>
        <source>&amp;Ton an</source>
        <translation>&amp;Sound On</translation>
    </message>
    <message>
        <source>&amp;Würfeln</source>
        <translation>&amp;Dice</translation>
    </message>
    <message>
        <source>&amp;Sprache</source>
        <translation>S&amp;peech</translation>
    </message>
    <message>
        <source>S&amp;onstige</source>
        <translation>&amp;Other</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>&amp;Über...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Update herunterladen</source>
        <translation>Download &amp;Update</translation>
    </message>
    <message>
        <source>&amp;Email an den Autor senden</source>
        <translation>&amp;Email the Author</translation>
    </message>
    <message>
        <source>&amp;Helvox Webseite besuchen</source>
        <translation>Visit the &amp;Helvox Website</translation>
    </message>
    <message>
        <source>%1. Versuch</source>
        <translation>Roll %1 of 3</translation>
    </message>
    <message>
        <source>Sammy sagt: %1</source>
        <translation>Sammy says: %1</translation>
    </message>
    <message>
        <source>&amp;Analyse</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>&amp;Profi-Tipp</source>
        <translation>&amp;Pro Tip</translation>
    </message>
    <message>
        <source>&amp;Spielanalyse</source>
        <translation>&amp;Game Analysis</translation>
    </message>
    <message>
        <source>(%1 Punkte)</source>
        <translation>(%1 points)</translation>
    </message>
    <message>
        <source>Als Schummler bekommt man keinen Platz in der Bestenliste!</source>
        <translation>Cheaters get no place in the high scores!</translation>
    </message>
    <message>
        <source>Sorry, Du hast leider keinen Platz in der Bestenliste erreicht!</source>
        <translation>Sorry, you didn&apos;t make it into the high scores!</translation>
    </message>
    <message>
        <source>Herzlichen Glückwunsch! - %1. Platz</source>
        <translation>Congratulations! - Place %1</translation>
    </message>
    <message>
        <source>Gib Deinen Namen ein:</source>
        <translation>Enter your name:</translation>
    </message>
    <message>
        <source>

Ohne Speichern gehen die geänderten Einstellungen und die Bestenliste dieser Sitzung verloren.</source>
        <translation>

Without saving, the changed settings and the high scores of this session are lost.</translation>
    </message>
    <message>
        <source>Erneut versuchen</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Ohne Speichern beenden</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>&amp;Spielregeln</source>
        <translation>&amp;Rules of the Game</translation>
    </message>
    <message>
        <source>Summe Teil 1</source>
        <translation>Sum Part 1</translation>
    </message>
    <message>
        <source>Sammy sagt</source>
        <translation>Sammy says</translation>
    </message>
    <message>
        <source>Helvox</source>
        <translation>Helvox</translation>
    </message>
    <message>
        <source>Punkte</source>
        <comment>the sum of part 1, before the bonus</comment>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>&amp;Statistik …</source>
        <translation>&amp;Statistics …</translation>
    </message>
    <message>
        <source>W</source>
        <comment>the key that repeats the last line</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>Spiel &amp;fortsetzen</source>
        <translation>&amp;Continue Game</translation>
    </message>
    <message>
        <source>Das zuletzt angefangene Spiel kann nicht fortgesetzt werden: sein Verlauf in der Spielchronik %1 lässt sich nicht lesen. Es zählt als abgebrochen.</source>
        <translation>The game last left unfinished cannot be continued: its course in the game history %1 cannot be read. It counts as abandoned.</translation>
    </message>
    <message>
        <source>Das zuletzt angefangene Spiel lässt sich mit %1 fortsetzen.</source>
        <translation>The game last left unfinished can be continued with %1.</translation>
    </message>
    <message>
        <source>Spiel fortgesetzt: Runde %1 von %2, %3. Versuch, Gesamtpunkte %4.</source>
        <translation>Game continued: round %1 of %2, roll %3, total %4.</translation>
    </message>
    <message>
        <source>Dieses Spiel wurde mit anderen Punktwerten begonnen, als die Einstellungen jetzt nennen, und wird mit seinen eigenen zu Ende gespielt: Quintra %1, Bonus %2, Kleine Straße %3, Große Straße %4, Fullhouse %5.</source>
        <translation>This game was begun with other point values than the settings now give, and is played to its end with its own: Quintra %1, bonus %2, small straight %3, large straight %4, full house %5.</translation>
    </message>
</context>
<context>
    <name>TShellNotifyIcon</name>
    <message>
        <source>HookWindow konnte nicht erstellt werden.</source>
        <translation>HookWindow could not be created.</translation>
    </message>
</context>
<context>
    <name>TTrayHiding</name>
    <message>
        <source>Programm &amp;minimieren</source>
        <translation>&amp;Minimize Program</translation>
    </message>
    <message>
        <source>Programm &amp;maximieren</source>
        <translation>&amp;Restore Program</translation>
    </message>
</context>
<context>
    <name>TWaveData</name>
    <message>
        <source>%1 kann nicht zu %2 zugewiesen werden</source>
        <translation>Cannot assign %1 to %2</translation>
    </message>
    <message>
        <source>Lesefehler: der Klang ist unvollständig</source>
        <translation>Read error: the sound is incomplete</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>quintra: Quintra läuft bereits, antwortet aber nicht.
</source>
        <translation>quintra: Quintra is already running but does not answer.
</translation>
    </message>
    <message>
        <source>Quintra läuft bereits mit denselben Einstellungen, in einer anderen Sitzung oder ohne zu antworten. Es kann nur einmal zugleich laufen.</source>
        <translation>Quintra is already running with the same settings, in another session or without answering. It can only run once at a time.</translation>
    </message>
</context>
</TS>
