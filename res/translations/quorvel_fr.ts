<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FileNames</name>
    <message>
        <source>its name or a folder&apos;s holds a character outside Latin-1, which Quorvel cannot use in file names on Windows</source>
        <extracomment>After &quot;Cannot open FILE: &quot; or &quot;Cannot save FILE: &quot;.</extracomment>
        <translation>son nom ou celui d&apos;un dossier contient un caractère hors de Latin-1, que Quorvel ne peut pas utiliser dans les noms de fichiers sous Windows</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Ne pas enregistrer</translation>
    </message>
</context>
<context>
    <name>quorvel::CAboutDialog</name>
    <message>
        <source>Quorvel Version %1</source>
        <translation>Quorvel version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <translation>À propos de Quorvel</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Logiciel libre sous licence MIT.</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please select a &amp;date:</source>
        <translation>Choisissez une &amp;date&#xa0;:</translation>
    </message>
    <message>
        <source>The date field specifies the  number of seconds between 1/1/1997 and the date you select.</source>
        <translation>Le champ de date indique le nombre de secondes entre le 01/01/1997 et la date choisie.</translation>
    </message>
    <message>
        <source>Date Creator</source>
        <translation>Choix de la date</translation>
    </message>
    <message>
        <source>Stands for %1</source>
        <extracomment>%1 is the date that the seconds in the value field stand for.</extracomment>
        <translation>Correspond au %1</translation>
    </message>
    <message>
        <source>Stands for %1, %2</source>
        <extracomment>%1 is the date, %2 the time of day (hours, minutes, seconds) that the value field stands for.</extracomment>
        <translation>Correspond au %1, %2</translation>
    </message>
</context>
<context>
    <name>quorvel::CGeneratorApp</name>
    <message>
        <source>Fills in the application header of a Zentrix or Ovalin ROM application.</source>
        <translation>Remplit l&apos;en-tête d&apos;une application ROM pour Zentrix ou Ovalin.</translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Shows the version and exits.</source>
        <translation>Affiche la version et quitte.</translation>
    </message>
    <message>
        <source>A header source to open, as File &gt; Open... does.</source>
        <extracomment>FILE is the name of the argument, as in &quot;[FILE]&quot;.</extracomment>
        <translation>Une source d&apos;en-tête à ouvrir, comme le fait «&#xa0;Fichier &gt; Ouvrir...&#xa0;».</translation>
    </message>
    <message>
        <source>Only one FILE can be opened.</source>
        <translation>Un seul fichier (FILE) peut être ouvert.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez «&#xa0;%1 --help&#xa0;».</translation>
    </message>
    <message>
        <source>The settings file %1 is not read: %2.

The defaults apply, and no setting can be stored until that file is removed or replaced by an ordinary settings file.</source>
        <translation>Le fichier de réglages %1 n&apos;est pas lu&#xa0;: %2.

Les valeurs par défaut s&apos;appliquent, et aucun réglage ne peut être enregistré tant que ce fichier n&apos;est pas supprimé ou remplacé par un fichier de réglages ordinaire.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
</context>
<context>
    <name>quorvel::CJumpEntryDialog</name>
    <message>
        <source>&amp;Label:</source>
        <translation>&amp;Étiquette&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Page (relative):</source>
        <translation>&amp;Page (relative)&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Jump Table Entry</source>
        <translation>Entrée de la table de sauts</translation>
    </message>
    <message>
        <source>Type a label to enable OK.</source>
        <translation>Saisissez une étiquette pour activer OK.</translation>
    </message>
    <message>
        <source>%1 is the label the header defines itself; choose another.</source>
        <translation>%1 est l&apos;étiquette que l&apos;en-tête définit lui-même&#xa0;; choisissez-en une autre.</translation>
    </message>
    <message>
        <source>This label may not assemble: use only letters, digits, _ and ., and no digit first.</source>
        <translation>Cette étiquette risque de ne pas s&apos;assembler&#xa0;: uniquement des lettres, des chiffres, _ et ., sans chiffre en tête.</translation>
    </message>
    <message>
        <source>This label is already used by another entry.</source>
        <translation>Cette étiquette est déjà utilisée par une autre entrée.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>quorvel::CMainDialog</name>
    <message>
        <source>&amp;Close</source>
        <translation>Fe&amp;rmer</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Enregistrer...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Developer Key:</source>
        <translation>&amp;Clé développeur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Pages:</source>
        <translation>&amp;Pages&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Optional Header fields:</source>
        <translation>Champs &amp;optionnels de l&apos;en-tête&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Valeur&#xa0;:</translation>
    </message>
    <message>
        <source> Preview </source>
        <translation> Aperçu </translation>
    </message>
    <message>
        <source>Display as te&amp;xt</source>
        <translation>Afficher en te&amp;xte</translation>
    </message>
    <message>
        <source> Jump Table Entries </source>
        <translation> Entrées de la table de sauts </translation>
    </message>
    <message>
        <source>Program Revision</source>
        <translation>Révision du programme</translation>
    </message>
    <message>
        <source>Build Number</source>
        <translation>Numéro de build</translation>
    </message>
    <message>
        <source>Program Expiration Date</source>
        <translation>Date d&apos;expiration du programme</translation>
    </message>
    <message>
        <source>Overuse Count</source>
        <translation>Compteur de surutilisation</translation>
    </message>
    <message>
        <source>Disable Calmora Splash Screen</source>
        <translation>Désactiver l&apos;écran d&apos;accueil Calmora</translation>
    </message>
    <message>
        <source>Maximum Hardware Revision</source>
        <translation>Révision matérielle maximale</translation>
    </message>
    <message>
        <source>Lowest Basecode</source>
        <translation>Basecode minimal</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>The preferences could not be stored; they hold until Quorvel is closed.</source>
        <translation>Les préférences n&apos;ont pas pu être enregistrées&#xa0;; elles restent en vigueur jusqu&apos;à la fermeture de Quorvel.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>before closing</source>
        <extracomment>Completes &quot;Save the changes to %1 %2?&quot;.</extracomment>
        <translation>avant de fermer</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Add a jump table entry</source>
        <translation>Ajouter une entrée à la table de sauts</translation>
    </message>
    <message>
        <source>The jump table is full: %1 entries, deleted ones included</source>
        <translation>La table de sauts est pleine&#xa0;: %1 entrées, supprimées comprises</translation>
    </message>
    <message>
        <source>Could not add another jump table entry.</source>
        <translation>Impossible d&apos;ajouter une autre entrée à la table de sauts.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Delete a jump table entry</source>
        <translation>Supprimer une entrée de la table de sauts</translation>
    </message>
    <message>
        <source>Edit a jump table entry</source>
        <translation>Modifier une entrée de la table de sauts</translation>
    </message>
    <message>
        <source>Assembly files (*.asm)</source>
        <translation>Fichiers assembleur (*.asm)</translation>
    </message>
    <message>
        <source>Include Files (*.inc)</source>
        <translation>Fichiers d&apos;inclusion (*.inc)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>These files exist, but are not this header&apos;s own:</source>
        <translation>Ces fichiers existent, mais n&apos;appartiennent pas à cet en-tête&#xa0;:</translation>
    </message>
    <message>
        <source>Replacing them discards everything in them.</source>
        <translation>Les remplacer efface tout leur contenu.</translation>
    </message>
    <message>
        <source>The page code of this header is in files named after the application&apos;s old name:</source>
        <translation>Le code des pages de cet en-tête se trouve dans des fichiers nommés d&apos;après l&apos;ancien nom de l&apos;application&#xa0;:</translation>
    </message>
    <message>
        <source>Carry Over puts their code into the new files and removes the old ones once the new ones are in place; Leave Them keeps them as they are.</source>
        <translation>«&#xa0;Transférer&#xa0;» place leur code dans les nouveaux fichiers et supprime les anciens une fois les nouveaux en place&#xa0;; «&#xa0;Laisser&#xa0;» les garde tels quels.</translation>
    </message>
    <message>
        <source>Either replaces the files above.</source>
        <translation>Les deux remplacent les fichiers ci-dessus.</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Avertissements&#xa0;:</translation>
    </message>
    <message>
        <source>No file is deleted for them.</source>
        <translation>Aucun fichier n&apos;est supprimé pour autant.</translation>
    </message>
    <message>
        <source>Cannot open %1%2.</source>
        <extracomment>%2 is empty or the system&apos;s reason in parentheses, after a space.</extracomment>
        <translation>Impossible d&apos;ouvrir %1%2.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>ce fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, which no header source of Quorvel is</source>
        <translation>il dépasse %1&#xa0;Mio, ce qu&apos;aucune source d&apos;en-tête de Quorvel ne fait</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <extracomment>%2 is one of the reasons &quot;there is no such file&quot;, &quot;it is a folder&quot;, ...</extracomment>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot read %1%2.</source>
        <extracomment>%2 is empty or the system&apos;s reason in parentheses, after a space.</extracomment>
        <translation>Impossible de lire %1%2.</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Error opening</source>
        <translation>Erreur à l&apos;ouverture</translation>
    </message>
    <message>
        <source>before opening %1</source>
        <extracomment>Completes &quot;Save the changes to %1 %2?&quot;; %1 is the file about to be opened.</extracomment>
        <translation>avant d&apos;ouvrir %1</translation>
    </message>
    <message>
        <source>the header</source>
        <extracomment>Fills %1 of &quot;Save the changes to %1 %2?&quot; for a header not yet opened or saved.</extracomment>
        <translation>l&apos;en-tête</translation>
    </message>
    <message>
        <source>Save the changes to %1 %2?</source>
        <extracomment>%1 is a file name or &quot;the header&quot;, %2 &quot;before closing&quot; or &quot;before opening %1&quot;.</extracomment>
        <translation>Enregistrer les modifications de %1 %2&#xa0;?</translation>
    </message>
    <message>
        <source>Carry &amp;Over</source>
        <translation>&amp;Transférer</translation>
    </message>
    <message>
        <source>&amp;Leave Them</source>
        <translation>&amp;Laisser</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>A problem occurred while saving the file!</source>
        <translation>Un problème est survenu lors de l&apos;enregistrement du fichier&#xa0;!</translation>
    </message>
    <message>
        <source>Error saving</source>
        <translation>Erreur à l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Header file(s) successfully created!</source>
        <translation>Fichier(s) d&apos;en-tête créé(s) avec succès&#xa0;!</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>Aucun fichier n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>These stored settings are not used; their defaults apply:</source>
        <translation>Ces réglages enregistrés ne sont pas utilisés&#xa0;; leurs valeurs par défaut s&apos;appliquent&#xa0;:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Developer Key</source>
        <translation>Clé développeur</translation>
    </message>
    <message>
        <source>Add Jump Entry</source>
        <translation>Ajout d&apos;une entrée de saut</translation>
    </message>
    <message>
        <source>Delete Jump Entry</source>
        <translation>Suppression d&apos;une entrée de saut</translation>
    </message>
    <message>
        <source>Edit Jump Entry</source>
        <translation>Modification d&apos;une entrée de saut</translation>
    </message>
    <message>
        <source>before starting a new header</source>
        <translation>avant de commencer un nouvel en-tête</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it has been removed from the recent files.</source>
        <translation>%1 n&apos;existe plus&#xa0;; le fichier a été retiré des fichiers récents.</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel opened or saved it.</source>
        <translation>%1 a été modifié par un autre programme depuis que Quorvel l&apos;a ouvert ou enregistré.</translation>
    </message>
    <message>
        <source>

Reload it and lose the changes made here?</source>
        <translation>

Le recharger et perdre les modifications faites ici&#xa0;?</translation>
    </message>
    <message>
        <source>

Reload it?</source>
        <translation>

Le recharger&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <extracomment>%1 is the file&apos;s name, %2 the folder that tells it from another window&apos;s file of that name, %3 the program&apos;s name.</extracomment>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel opened or saved it.

Save over it?</source>
        <translation>%1 a été modifié par un autre programme depuis que Quorvel l&apos;a ouvert ou enregistré.

L&apos;écraser quand même&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Save Over</source>
        <translation>&amp;Écraser</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 enregistré.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1 and %n companion files.</source>
        <translation>
            <numerusform>%1 et %n fichier lié enregistrés.</numerusform>
            <numerusform>%1 et %n fichiers liés enregistrés.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>About Q&amp;t</source>
        <translation>À propos de Q&amp;t</translation>
    </message>
    <message>
        <source>Open R&amp;ecent</source>
        <translation>Fichiers ré&amp;cents</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>Paramè&amp;tres</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.
Choose another folder or name.</source>
        <translation>Impossible d&apos;enregistrer %1&#xa0;: %2.
Choisissez un autre dossier ou un autre nom.</translation>
    </message>
    <message>
        <source>D&amp;ate</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The jump list&apos;s column of labels, as a screen reader names it.</extracomment>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Page</source>
        <extracomment>The jump list&apos;s column of pages, as a screen reader names it.</extracomment>
        <translation>Page</translation>
    </message>
    <message>
        <source>Insert adds an entry, Delete deletes the selected one, Enter or F2 edits it.</source>
        <extracomment>The jump list&apos;s tooltip, which a screen reader reads as its description.</extracomment>
        <translation>Inser ajoute une entrée, Suppr supprime celle qui est sélectionnée, Entrée ou F2 la modifie.</translation>
    </message>
    <message>
        <source>Deleted %1.</source>
        <extracomment>The status line after an entry of the jump list was deleted; %1 is its label.</extracomment>
        <translation>Entrée %1 supprimée.</translation>
    </message>
    <message>
        <source>Read a header that Quorvel did not write; saving writes it in Quorvel&apos;s form.</source>
        <translation>En-tête lu, non écrit par Quorvel&#xa0;; l&apos;enregistrer le réécrit sous la forme de Quorvel.</translation>
    </message>
    <message>
        <source>Keep Code replaces only the header of %1, lines %2 to %3 with their comments, and keeps every other line as it is.</source>
        <translation>«&#xa0;Garder le code&#xa0;» ne remplace que l&apos;en-tête de %1, les lignes %2 à %3 avec leurs commentaires, et garde toutes les autres lignes telles quelles.</translation>
    </message>
    <message>
        <source>Keep Code replaces only the header of %1, lines %2 to %3, and keeps every other line as it is.</source>
        <translation>«&#xa0;Garder le code&#xa0;» ne remplace que l&apos;en-tête de %1, les lignes %2 à %3, et garde toutes les autres lignes telles quelles.</translation>
    </message>
    <message>
        <source>Either button replaces the other files above.</source>
        <translation>Les deux boutons remplacent les autres fichiers ci-dessus.</translation>
    </message>
    <message>
        <source>The header lines of %1 cannot be replaced alone (%2), so its other lines cannot be kept.</source>
        <extracomment>%2 is the reason, such as &quot;line 14: ...&quot;, which stays in English.</extracomment>
        <translation>Les lignes d&apos;en-tête de %1 ne peuvent pas être remplacées seules (%2)&#xa0;: ses autres lignes ne peuvent donc pas être gardées.</translation>
    </message>
    <message>
        <source>To keep %1 as it is, cancel and save under another name with Save As.</source>
        <translation>Pour garder %1 tel quel, annulez et enregistrez sous un autre nom avec «&#xa0;Enregistrer sous&#xa0;».</translation>
    </message>
    <message>
        <source>The page code of this header is in files named after the application&apos;s old name and the page-file format used before:</source>
        <translation>Le code des pages de cet en-tête se trouve dans des fichiers nommés d&apos;après l&apos;ancien nom de l&apos;application et le format des noms des fichiers de page utilisé auparavant&#xa0;:</translation>
    </message>
    <message>
        <source>The page code of this header is in files named by the page-file format used before:</source>
        <translation>Le code des pages de cet en-tête se trouve dans des fichiers nommés selon le format des noms des fichiers de page utilisé auparavant&#xa0;:</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a header source that Quorvel can read.
%2</source>
        <extracomment>%2 is the reader&apos;s reason, such as &quot;Line 18: ...&quot;, which stays in English.</extracomment>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: ce n&apos;est pas une source d&apos;en-tête que Quorvel sait lire.
%2</translation>
    </message>
    <message>
        <source>%1 already exists and holds another header.

Replace that header with this one? The code below it stays as it is.</source>
        <translation>%1 existe déjà et contient un autre en-tête.

Remplacer cet en-tête par celui-ci&#xa0;? Le code qui le suit reste tel quel.</translation>
    </message>
    <message>
        <source>&amp;Keep Code</source>
        <translation>&amp;Garder le code</translation>
    </message>
    <message>
        <source>1 companion file</source>
        <extracomment>A count of companion files, which fills %2 or %1 of a save&apos;s report.</extracomment>
        <translation>1 fichier lié</translation>
    </message>
    <message numerus="yes">
        <source>%n companion files</source>
        <extracomment>A count of companion files, which fills %2 or %1 of a save&apos;s report.</extracomment>
        <translation>
            <numerusform>%n fichier lié</numerusform>
            <numerusform>%n fichiers liés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %1; %n files were up to date.</source>
        <extracomment>The files up to date are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%1 enregistré&#xa0;; %n fichier était à jour.</numerusform>
            <numerusform>%1 enregistré&#xa0;; %n fichiers étaient à jour.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved %1 and %2; the other one was up to date.</source>
        <extracomment>%2 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on.</extracomment>
        <translation>%1 et %2 enregistrés&#xa0;; l&apos;autre était à jour.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1 and %2; %n others were up to date.</source>
        <extracomment>%2 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on.</extracomment>
        <translation>
            <numerusform>%1 et %2 enregistrés&#xa0;; %n autre était à jour.</numerusform>
            <numerusform>%1 et %2 enregistrés&#xa0;; %n autres étaient à jour.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is up to date.</source>
        <translation>%1 est à jour.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and its %n files are up to date.</source>
        <extracomment>The files are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%1 et %n fichier lié sont à jour.</numerusform>
            <numerusform>%1 et ses %n fichiers liés sont à jour.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files; %1 was up to date.</source>
        <extracomment>The files saved are the header&apos;s companion files.</extracomment>
        <translation>
            <numerusform>%n fichier enregistré&#xa0;; %1 était à jour.</numerusform>
            <numerusform>%n fichiers enregistrés&#xa0;; %1 était à jour.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved %1; %2 and one other were up to date.</source>
        <extracomment>%1 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on; %2 the header&apos;s name.</extracomment>
        <translation>%1 enregistré(s)&#xa0;; %2 et un autre étaient à jour.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %1; %2 and %n others were up to date.</source>
        <extracomment>%1 is &quot;1 companion file&quot; or &quot;2 companion files&quot; and so on; %2 the header&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 enregistré(s)&#xa0;; %2 et %n autre étaient à jour.</numerusform>
            <numerusform>%1 enregistré(s)&#xa0;; %2 et %n autres étaient à jour.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 shows them and stores the values you choose.</source>
        <extracomment>%1 is the way to the command through the menus, &quot;Settings &gt; Preferences...&quot;.</extracomment>
        <translation>«&#xa0;%1&#xa0;» les affiche et enregistre les valeurs choisies.</translation>
    </message>
    <message>
        <source>%1 &gt; %2</source>
        <extracomment>A way through the menu bar: %1 a menu&apos;s title, %2 an entry in it.</extracomment>
        <translation>%1 &gt; %2</translation>
    </message>
    <message>
        <source>%1 in %2 is open in another Quorvel window, which has been brought to the front. Close it there, or save under another name.</source>
        <extracomment>%1 is a file&apos;s name, %2 its folder.</extracomment>
        <translation>%1 dans %2 est ouvert dans une autre fenêtre de Quorvel, qui a été mise au premier plan. Fermez-le dans cette fenêtre ou enregistrez sous un autre nom.</translation>
    </message>
    <message>
        <source>%1[*] - %2 - %3</source>
        <translation>%1[*] - %2 - %3</translation>
    </message>
    <message>
        <source>%1 in %2 is open in another Quorvel window. Close it there, or choose another name.</source>
        <extracomment>%1 is a file&apos;s name, %2 its folder.</extracomment>
        <translation>%1 dans %2 est ouvert dans une autre fenêtre de Quorvel. Fermez-le dans cette fenêtre ou choisissez un autre nom.</translation>
    </message>
</context>
<context>
    <name>quorvel::CMonthCalCtrl</name>
    <message>
        <source>Previous Month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Previous Month (PageUp)</source>
        <translation>Mois précédent (Page préc.)</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Next Month (PageDown)</source>
        <translation>Mois suivant (Page suiv.)</translation>
    </message>
    <message>
        <source>Choose the month</source>
        <translation>Choisir le mois</translation>
    </message>
    <message>
        <source>Type the year</source>
        <translation>Saisir l’année</translation>
    </message>
</context>
<context>
    <name>quorvel::CPreferencesDialog</name>
    <message>
        <source>&amp;Include file:</source>
        <translation>Fichier d&apos;&amp;inclusion&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Jump table file name:</source>
        <translation>Nom du fichier de la table de &amp;sauts&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Page file names:</source>
        <translation>Noms des fichiers de &amp;page&#xa0;:</translation>
    </message>
    <message>
        <source>In a file name, %s stands for the application&apos;s name and %d for the page number.</source>
        <translation>Dans un nom de fichier, %s représente le nom de l&apos;application et %d le numéro de page.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Enter the name of the include file.</source>
        <translation>Saisissez le nom du fichier d&apos;inclusion.</translation>
    </message>
    <message>
        <source>The include line cannot hold a double quote or a control character.</source>
        <translation>La ligne d&apos;inclusion n&apos;admet ni guillemet double ni caractère de contrôle.</translation>
    </message>
    <message>
        <source>Not a supported format.</source>
        <translation>Format non pris en charge.</translation>
    </message>
    <message>
        <source>Gives every page the same name; add %d for the page number.</source>
        <translation>Donne le même nom à toutes les pages&#xa0;; ajoutez %d pour le numéro de page.</translation>
    </message>
    <message>
        <source>Gives %1</source>
        <extracomment>%1 is the file name that the format gives.</extracomment>
        <translation>Donne %1</translation>
    </message>
    <message>
        <source>Gives %1 for page %2</source>
        <translation>Donne %1 pour la page %2</translation>
    </message>
    <message>
        <source>Stored value not used: %1.</source>
        <extracomment>%1 is the reason, in English as quorvel-cli gives it: &quot;it is longer than ...&quot;.</extracomment>
        <translation>Valeur enregistrée non utilisée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 OK is unavailable until this is corrected.</source>
        <translation>%1 OK reste indisponible tant que ce n’est pas corrigé.</translation>
    </message>
    <message>
        <source>OK is unavailable. %1: %2</source>
        <extracomment>%1 is the field&apos;s caption (&quot;Page file names&quot;), %2 why its value cannot be stored.</extracomment>
        <translation>OK est indisponible. %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>quorvel::CSpinButtonCtrl</name>
    <message>
        <source>Change it with the arrows beside it, the mouse wheel, Up and Down, or PageUp and PageDown by %1.</source>
        <extracomment>%1 is the step of PageUp and PageDown, 10.</extracomment>
        <translation>Se change avec les flèches à côté, la molette, les flèches haut et bas, ou Page préc. et Page suiv. (de %1).</translation>
    </message>
    <message>
        <source>Change it with the arrows beside it or the mouse wheel.</source>
        <translation>Se change avec les flèches à côté ou la molette.</translation>
    </message>
</context>
<context>
    <name>quorvel::DataExchange</name>
    <message>
        <source>Please enter a whole number.</source>
        <translation>Veuillez saisir un nombre entier.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Veuillez saisir au plus %1 caractères.</translation>
    </message>
    <message>
        <source>Please enter a number from %1 to %2.</source>
        <translation>Veuillez saisir un nombre de %1 à %2.</translation>
    </message>
</context>
<context>
    <name>quorvel::StringTable</name>
    <message>
        <source>&amp;About Quorvel...</source>
        <translation>&amp;À propos de Quorvel...</translation>
    </message>
</context>
</TS>
