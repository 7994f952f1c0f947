<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FileNames</name>
    <message>
        <source>its name or a folder&apos;s holds a character outside Latin-1, which Quorvel cannot use in file names on Windows</source>
        <extracomment>After &quot;Cannot open FILE: &quot; or &quot;Cannot save FILE: &quot;.</extracomment>
        <translation>sein Name oder der eines Ordners enthält ein Zeichen außerhalb von Latin-1, das Quorvel unter Windows in Dateinamen nicht verwenden kann</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>quorvel::CAboutDialog</name>
    <message>
        <source>Quorvel Version %1</source>
        <translation>Quorvel Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Freie Software unter der MIT-Lizenz.</translation>
    </message>
</context>
<context>
    <name>quorvel::CDateDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please select a &amp;date:</source>
        <translation>&amp;Datum wählen:</translation>
    </message>
    <message>
        <source>The date field specifies the  number of seconds between 1/1/1997 and the date you select.</source>
        <translation>Das Datumsfeld gibt die Sekunden zwischen dem 1.1.1997 und dem gewählten Datum an.</translation>
    </message>
    <message>
        <source>Date Creator</source>
        <translation>Datumsauswahl</translation>
    </message>
    <message>
        <source>Stands for %1</source>
        <extracomment>%1 is the date that the seconds in the value field stand for.</extracomment>
        <translation>Steht für %1</translation>
    </message>
    <message>
        <source>Stands for %1, %2</source>
        <extracomment>%1 is the date, %2 the time of day (hours, minutes, seconds) that the value field stands for.</extracomment>
        <translation>Steht für %1, %2</translation>
    </message>
</context>
<context>
    <name>quorvel::CGeneratorApp</name>
    <message>
        <source>Fills in the application header of a Zentrix or Ovalin ROM application.</source>
        <translation>Füllt den Anwendungs-Header einer ROM-Anwendung für Zentrix oder Ovalin aus.</translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <translation>Zeigt diese Hilfe an und beendet das Programm.</translation>
    </message>
    <message>
        <source>Shows the version and exits.</source>
        <translation>Zeigt die Version an und beendet das Programm.</translation>
    </message>
    <message>
        <source>A header source to open, as File &gt; Open... does.</source>
        <extracomment>FILE is the name of the argument, as in &quot;[FILE]&quot;.</extracomment>
        <translation>Ein Header-Quelltext, der wie mit „Datei &gt; Öffnen...“ geöffnet wird.</translation>
    </message>
    <message>
        <source>Only one FILE can be opened.</source>
        <translation>Es kann nur eine Datei (FILE) geöffnet werden.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Weitere Informationen mit „%1 --help“.</translation>
    </message>
    <message>
        <source>The settings file %1 is not read: %2.

The defaults apply, and no setting can be stored until that file is removed or replaced by an ordinary settings file.</source>
        <translation>Die Einstellungsdatei %1 wird nicht gelesen: %2.

Es gelten die Standardwerte, und keine Einstellung kann gespeichert werden, bis diese Datei entfernt oder durch eine gewöhnliche Einstellungsdatei ersetzt ist.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>quorvel::CJumpEntryDialog</name>
    <message>
        <source>&amp;Label:</source>
        <translation>&amp;Label:</translation>
    </message>
    <message>
        <source>&amp;Page (relative):</source>
        <translation>&amp;Seite (relativ):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Jump Table Entry</source>
        <translation>Sprungtabelleneintrag</translation>
    </message>
    <message>
        <source>Type a label to enable OK.</source>
        <translation>Geben Sie ein Label ein, um OK zu aktivieren.</translation>
    </message>
    <message>
        <source>%1 is the label the header defines itself; choose another.</source>
        <translation>%1 ist das Label, das der Header selbst definiert; wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>This label may not assemble: use only letters, digits, _ and ., and no digit first.</source>
        <translation>Dieses Label lässt sich womöglich nicht assemblieren: nur Buchstaben, Ziffern, _ und ., keine Ziffer am Anfang.</translation>
    </message>
    <message>
        <source>This label is already used by another entry.</source>
        <translation>Dieses Label hat bereits ein anderer Eintrag.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>quorvel::CMainDialog</name>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Developer Key:</source>
        <translation>Entwickler-&amp;ID:</translation>
    </message>
    <message>
        <source>&amp;Pages:</source>
        <translation>Sei&amp;ten:</translation>
    </message>
    <message>
        <source>&amp;Optional Header fields:</source>
        <translation>&amp;Optionale Header-Felder:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source> Preview </source>
        <translation> Vorschau </translation>
    </message>
    <message>
        <source>Display as te&amp;xt</source>
        <translation>Als Te&amp;xt anzeigen</translation>
    </message>
    <message>
        <source> Jump Table Entries </source>
        <translation> Sprungtabelleneinträge </translation>
    </message>
    <message>
        <source>Program Revision</source>
        <translation>Programmrevision</translation>
    </message>
    <message>
        <source>Build Number</source>
        <translation>Build-Nummer</translation>
    </message>
    <message>
        <source>Program Expiration Date</source>
        <translation>Ablaufdatum des Programms</translation>
    </message>
    <message>
        <source>Overuse Count</source>
        <translation>Übernutzungszähler</translation>
    </message>
    <message>
        <source>Disable Calmora Splash Screen</source>
        <translation>Calmora-Startbildschirm ausschalten</translation>
    </message>
    <message>
        <source>Maximum Hardware Revision</source>
        <translation>Höchste Hardware-Revision</translation>
    </message>
    <message>
        <source>Lowest Basecode</source>
        <translation>Niedrigster Basecode</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>The preferences could not be stored; they hold until Quorvel is closed.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden; sie gelten, bis Quorvel beendet wird.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>before closing</source>
        <extracomment>Completes &quot;Save the changes to %1 %2?&quot;.</extracomment>
        <translation>vor dem Schließen</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Add a jump table entry</source>
        <translation>Sprungtabelleneintrag hinzufügen</translation>
    </message>
    <message>
        <source>The jump table is full: %1 entries, deleted ones included</source>
        <translation>Die Sprungtabelle ist voll: %1 Einträge, gelöschte eingeschlossen</translation>
    </message>
    <message>
        <source>Could not add another jump table entry.</source>
        <translation>Es konnte kein weiterer Sprungtabelleneintrag hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Delete a jump table entry</source>
        <translation>Sprungtabelleneintrag löschen</translation>
    </message>
    <message>
        <source>Edit a jump table entry</source>
        <translation>Sprungtabelleneintrag bearbeiten</translation>
    </message>
    <message>
        <source>Assembly files (*.asm)</source>
        <translation>Assembler-Dateien (*.asm)</translation>
    </message>
    <message>
        <source>Include Files (*.inc)</source>
        <translation>Include-Dateien (*.inc)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>These files exist, but are not this header&apos;s own:</source>
        <translation>Diese Dateien gibt es bereits, sie gehören aber nicht zu diesem Header:</translation>
    </message>
    <message>
        <source>Replacing them discards everything in them.</source>
        <translation>Beim Ersetzen geht ihr gesamter Inhalt verloren.</translation>
    </message>
    <message>
        <source>The page code of this header is in files named after the application&apos;s old name:</source>
        <translation>Der Seitencode dieses Headers liegt in Dateien, die nach dem alten Namen der Anwendung benannt sind:</translation>
    </message>
    <message>
        <source>Carry Over puts their code into the new files and removes the old ones once the new ones are in place; Leave Them keeps them as they are.</source>
        <translation>„Übernehmen“ bringt ihren Code in die neuen Dateien und entfernt die alten, sobald die neuen an ihrem Platz sind; „Belassen“ lässt sie, wie sie sind.</translation>
    </message>
    <message>
        <source>Either replaces the files above.</source>
        <translation>Beides ersetzt die oben genannten Dateien.</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Warnungen:</translation>
    </message>
    <message>
        <source>No file is deleted for them.</source>
        <translation>Ihretwegen wird keine Datei gelöscht.</translation>
    </message>
    <message>
        <source>Cannot open %1%2.</source>
        <extracomment>%2 is empty or the system&apos;s reason in parentheses, after a space.</extracomment>
        <translation>%1 kann nicht geöffnet werden%2.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, which no header source of Quorvel is</source>
        <translation>es ist größer als %1 MiB, so groß ist kein Header-Quelltext von Quorvel</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <extracomment>%2 is one of the reasons &quot;there is no such file&quot;, &quot;it is a folder&quot;, ...</extracomment>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1%2.</source>
        <extracomment>%2 is empty or the system&apos;s reason in parentheses, after a space.</extracomment>
        <translation>%1 kann nicht gelesen werden%2.</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Error opening</source>
        <translation>Fehler beim Öffnen</translation>
    </message>
    <message>
        <source>before opening %1</source>
        <extracomment>Completes &quot;Save the changes to %1 %2?&quot;; %1 is the file about to be opened.</extracomment>
        <translation>vor dem Öffnen von %1</translation>
    </message>
    <message>
        <source>the header</source>
        <extracomment>Fills %1 of &quot;Save the changes to %1 %2?&quot; for a header not yet opened or saved.</extracomment>
        <translation>dem Header</translation>
    </message>
    <message>
        <source>Save the changes to %1 %2?</source>
        <extracomment>%1 is a file name or &quot;the header&quot;, %2 &quot;before closing&quot; or &quot;before opening %1&quot;.</extracomment>
        <translation>Änderungen an %1 %2 speichern?</translation>
    </message>
    <message>
        <source>Carry &amp;Over</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Leave Them</source>
        <translation>&amp;Belassen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>A problem occurred while saving the file!</source>
        <translation>Beim Speichern der Datei ist ein Problem aufgetreten!</translation>
    </message>
    <message>
        <source>Error saving</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>Header file(s) successfully created!</source>
        <translation>Header-Datei(en) erfolgreich erstellt!</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>Es wurde keine Datei geändert.</translation>
    </message>
    <message>
        <source>These stored settings are not used; their defaults apply:</source>
        <translation>Diese gespeicherten Einstellungen werden nicht verwendet; es gelten ihre Standardwerte:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Developer Key</source>
        <translation>Entwickler-ID</translation>
    </message>
    <message>
        <source>Add Jump Entry</source>
        <translation>Sprungeintrag hinzufügen</translation>
    </message>
    <message>
        <source>Delete Jump Entry</source>
        <translation>Sprungeintrag löschen</translation>
    </message>
    <message>
        <source>Edit Jump Entry</source>
        <translation>Sprungeintrag bearbeiten</translation>
    </message>
    <message>
        <source>before starting a new header</source>
        <translation>vor dem Beginn eines neuen Headers</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it has been removed from the recent files.</source>
        <translation>%1 ist nicht mehr vorhanden und wurde aus den zuletzt geöffneten Dateien entfernt.</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel opened or saved it.</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit Quorvel die Datei geöffnet oder gespeichert hat.</translation>
    </message>
    <message>
        <source>

Reload it and lose the changes made here?</source>
        <translation>

Neu laden und die hier gemachten Änderungen verlieren?</translation>
    </message>
    <message>
        <source>

Reload it?</source>
        <translation>

Neu laden?</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <extracomment>%1 is the file&apos;s name, %2 the folder that tells it from another window&apos;s file of that name, %3 the program&apos;s name.</extracomment>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel opened or saved it.

Save over it?</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit Quorvel die Datei geöffnet oder gespeichert hat.

Trotzdem überschreiben?</translation>
    </message>
    <message>
        <source>&amp;Save Over</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1 and %n companion files.</source>
        <translation>
            <numerusform>%1 samt %n Datei gespeichert.</numerusform>
            <numerusform>%1 samt %n Dateien gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>About Q&amp;t</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>Open R&amp;ecent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.
Choose another folder or name.</source>
        <translation>%1 kann nicht gespeichert werden: %2.
Wählen Sie einen anderen Ordner oder Namen.</translation>
    </message>
    <message>
        <source>D&amp;ate</source>
        <translation>D&amp;atum</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The jump list&apos;s column of labels, as a screen reader names it.</extracomment>
        <translation>Label</translation>
    </message>
    <message>
        <source>Page</source>
        <extracomment>The jump list&apos;s column of pages, as a screen reader names it.</extracomment>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Insert adds an entry, Delete deletes the selected one, Enter or F2 edits it.</source>
        <extracomment>The jump list&apos;s tooltip, which a screen reader reads as its description.</extracomment>
        <translation>Einfg fügt einen Eintrag hinzu, Entf löscht den gewählten, Eingabe oder F2 bearbeitet ihn.</translation>
    </message>
    <message>
        <source>Deleted %1.</source>
        <extracomment>The status line after an entry of the jump list was deleted; %1 is its label.</extracomment>
        <translation>Eintrag %1 gelöscht.</translation>
    </message>
    <message>
        <source>Read a header that Quorvel did not write; saving writes it in Quorvel&apos;s form.</source>
        <translation>Header gelesen, den nicht Quorvel geschrieben hat; Speichern schreibt ihn in Quorvels Form.</translation>
    </message>
    <message>
        <source>Keep Code replaces only the header of %1, lines %2 to %3 with their comments, and keeps every other line as it is.</source>
        <translation>„Code behalten“ ersetzt nur den Header von %1, die Zeilen %2 bis %3 samt ihren Kommentaren, und lässt jede andere Zeile, wie sie ist.</translation>
    </message>
    <message>
        <source>Keep Code replaces only the header of %1, lines %2 to %3, and keeps every other line as it is.</source>
        <translation>„Code behalten“ ersetzt nur den Header von %1, die Zeilen %2 bis %3, und lässt jede andere Zeile, wie sie ist.</translation>
    </message>
    <message>
        <source>Either button replaces the other files above.</source>
        <translation>Beide Schaltflächen ersetzen die übrigen oben genannten Dateien.</translation>
    </message>
    <message>
        <source>The header lines of %1 cannot be replaced alone (%2), so its other lines cannot be kept.</source>
        <extracomment>%2 is the reason, such as &quot;line 14: ...&quot;, which stays in English.</extracomment>
        <translation>Die Header-Zeilen von %1 lassen sich nicht allein ersetzen (%2), daher können die übrigen Zeilen nicht erhalten bleiben.</translation>
    </message>
    <message>
        <source>To keep %1 as it is, cancel and save under another name with Save As.</source>
        <translation>Um %1 unverändert zu lassen, brechen Sie ab und speichern Sie mit „Speichern unter“ unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>The page code of this header is in files named after the application&apos;s old name and the page-file format used before:</source>
        <translation>Der Seitencode dieses Headers liegt in Dateien, die nach dem alten Namen der Anwendung und dem bisherigen Format der Dateinamen der Seiten benannt sind:</translation>
    </message>
    <message>
        <source>The page code of this header is in files named by the page-file format used before:</source>
        <translation>Der Seitencode dieses Headers liegt in Dateien, die nach dem bisherigen Format der Dateinamen der Seiten benannt sind:</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a header source that Quorvel can read.
%2</source>
        <extracomment>%2 is the reader&apos;s reason, such as &quot;Line 18: ...&quot;, which stays in English.</extracomment>
        <translation>%1 kann nicht geöffnet werden: es ist kein Header-Quelltext, den Quorvel lesen kann.
%2</translation>
    </message>
    <message>
        <source>%1 already exists and holds another header.

Replace that header with this one? The code below it stays as it is.</source>
        <translation>%1 gibt es bereits, mit einem anderen Header.

Diesen Header durch den hiesigen ersetzen? Der Code darunter bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>&amp;Keep Code</source>
        <translation>&amp;Code behalten</translation>
    </message>
    <message>
        <source>1 companion file</source>
        <extracomment>A count of companion files, which fills %2 or %1 of a save&apos;s report.</extracomment>
        <translation>1 Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n companion files</source>
        <extracomment>A count of companion files, which fills %2 or %1 of a save&apos;s report.</extracomment>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %1; %n files were up to date.</source>
        <extracomment>The files up to date are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%1 gespeichert; %n Datei war aktuell.</numerusform>
            <numerusform>%1 gespeichert; %n Dateien waren aktuell.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved %1 and %2; the other one was up to date.</source>
        <extracomment>%2 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on.</extracomment>
        <translation>%1 samt %2 gespeichert; die übrige war aktuell.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1 and %2; %n others were up to date.</source>
        <extracomment>%2 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on.</extracomment>
        <translation>
            <numerusform>%1 samt %2 gespeichert; %n weitere war aktuell.</numerusform>
            <numerusform>%1 samt %2 gespeichert; %n weitere waren aktuell.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is up to date.</source>
        <translation>%1 ist aktuell.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and its %n files are up to date.</source>
        <extracomment>The files are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%1 und %n zugehörige Datei sind aktuell.</numerusform>
            <numerusform>%1 und die %n zugehörigen Dateien sind aktuell.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files; %1 was up to date.</source>
        <extracomment>The files saved are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%n Datei gespeichert; %1 war aktuell.</numerusform>
            <numerusform>%n Dateien gespeichert; %1 war aktuell.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved %1; %2 and one other were up to date.</source>
        <extracomment>%1 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on; %2 the header&apos;s name.</extracomment>
        <translation>%1 gespeichert; %2 und eine weitere waren aktuell.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1; %2 and %n others were up to date.</source>
        <extracomment>%1 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on; %2 the header&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 gespeichert; %2 und %n weitere waren aktuell.</numerusform>
            <numerusform>%1 gespeichert; %2 und %n weitere waren aktuell.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 shows them and stores the values you choose.</source>
        <extracomment>%1 is the way to the command through the menus, &quot;Settings &gt; Preferences...&quot;.</extracomment>
        <translation>„%1“ zeigt sie an und speichert die Werte, die Sie wählen.</translation>
    </message>
    <message>
        <source>%1 &gt; %2</source>
        <extracomment>A way through the menu bar: %1 a menu&apos;s title, %2 an entry in it.</extracomment>
        <translation>%1 &gt; %2</translation>
    </message>
    <message>
        <source>%1 in %2 is open in another Quorvel window, which has been brought to the front. Close it there, or save under another name.</source>
        <extracomment>%1 is a file&apos;s name, %2 its folder.</extracomment>
        <translation>%1 in %2 ist in einem anderen Quorvel-Fenster geöffnet, das nach vorn geholt wurde. Schließen Sie die Datei dort oder speichern Sie unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>%1[*] - %2 - %3</source>
        <translation>%1[*] - %2 - %3</translation>
    </message>
    <message>
        <source>%1 in %2 is open in another Quorvel window. Close it there, or choose another name.</source>
        <extracomment>%1 is a file&apos;s name, %2 its folder.</extracomment>
        <translation>%1 in %2 ist in einem anderen Quorvel-Fenster geöffnet. Schließen Sie die Datei dort oder wählen Sie einen anderen Namen.</translation>
    </message>
</context>
<context>
    <name>quorvel::CMonthCalCtrl</name>
    <message>
        <source>Previous Month</source>
        <translation>Voriger Monat</translation>
    </message>
    <message>
        <source>Previous Month (PageUp)</source>
        <translation>Voriger Monat (Bild auf)</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Next Month (PageDown)</source>
        <translation>Nächster Monat (Bild ab)</translation>
    </message>
    <message>
        <source>Choose the month</source>
        <translation>Monat wählen</translation>
    </message>
    <message>
        <source>Type the year</source>
        <translation>Jahr eingeben</translation>
    </message>
</context>
<context>
    <name>quorvel::CPreferencesDialog</name>
    <message>
        <source>&amp;Include file:</source>
        <translation>&amp;Include-Datei:</translation>
    </message>
    <message>
        <source>&amp;Jump table file name:</source>
        <translation>Dateiname der &amp;Sprungtabelle:</translation>
    </message>
    <message>
        <source>&amp;Page file names:</source>
        <translation>&amp;Dateinamen der Seiten:</translation>
    </message>
    <message>
        <source>In a file name, %s stands for the application&apos;s name and %d for the page number.</source>
        <translation>Im Dateinamen steht %s für den Namen der Anwendung und %d für die Seitennummer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enter the name of the include file.</source>
        <translation>Geben Sie den Namen der Include-Datei ein.</translation>
    </message>
    <message>
        <source>The include line cannot hold a double quote or a control character.</source>
        <translation>Die Include-Zeile erlaubt kein doppeltes Anführungszeichen und kein Steuerzeichen.</translation>
    </message>
    <message>
        <source>Not a supported format.</source>
        <translation>Kein unterstütztes Format.</translation>
    </message>
    <message>
        <source>Gives every page the same name; add %d for the page number.</source>
        <translation>Gibt allen Seiten denselben Namen; fügen Sie %d für die Seitennummer ein.</translation>
    </message>
    <message>
        <source>Gives %1</source>
        <extracomment>%1 is the file name that the format gives.</extracomment>
        <translation>Ergibt %1</translation>
    </message>
    <message>
        <source>Gives %1 for page %2</source>
        <translation>Ergibt %1 für Seite %2</translation>
    </message>
    <message>
        <source>Stored value not used: %1.</source>
        <extracomment>%1 is the reason, in English as quorvel-cli gives it: &quot;it is longer than ...&quot;.</extracomment>
        <translation>Gespeicherter Wert nicht verwendet: %1.</translation>
    </message>
    <message>
        <source>%1 OK is unavailable until this is corrected.</source>
        <translation>%1 OK ist nicht verfügbar, bis dies berichtigt ist.</translation>
    </message>
    <message>
        <source>OK is unavailable. %1: %2</source>
        <extracomment>%1 is the field&apos;s caption (&quot;Page file names&quot;), %2 why its value cannot be stored.</extracomment>
        <translation>OK ist nicht verfügbar. %1: %2</translation>
    </message>
</context>
<context>
    <name>quorvel::CSpinButtonCtrl</name>
    <message>
        <source>Change it with the arrows beside it, the mouse wheel, Up and Down, or PageUp and PageDown by %1.</source>
        <extracomment>%1 is the step of PageUp and PageDown, 10.</extracomment>
        <translation>Mit den Pfeilen daneben, dem Mausrad, Pfeil auf und ab oder Bild auf und ab (um %1) ändern.</translation>
    </message>
    <message>
        <source>Change it with the arrows beside it or the mouse wheel.</source>
        <translation>Mit den Pfeilen daneben oder dem Mausrad ändern.</translation>
    </message>
</context>
<context>
    <name>quorvel::DataExchange</name>
    <message>
        <source>Please enter a whole number.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Please enter a number from %1 to %2.</source>
        <translation>Bitte geben Sie eine Zahl von %1 bis %2 ein.</translation>
    </message>
</context>
<context>
    <name>quorvel::StringTable</name>
    <message>
        <source>&amp;About Quorvel...</source>
        <translation>&amp;Über Quorvel...</translation>
    </message>
</context>
</TS>
