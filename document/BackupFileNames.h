// Names of backup files. While a document is open the program may keep a
// backup copy of it beside the document; the backup's name carries the
// process id of the run that made it ("frame.kpf" in process 1234 gives
// "frame_1234.~kpf"), so that a later run can tell the backups of runs that
// ended abnormally from those of runs still going on.
#pragma once

#include <string>
#include <vector>

// The process id written into this run's backup names (taken once).
int GetBackupProcessId();

// The backup path of a document path for a process: stem + "_" + process
// id + ".~" + extension. "" when the file name (not a folder) has no '.'.
std::string BackupFileNameOf(const std::string& documentPath, int processId);
// The same for this run's process id.
std::string MakeBackupFileName(const std::string& documentPath);
// The process id in a backup name; 0 or less when the name is not a backup
// name (the stem is then untouched). The stem is the path before the "_".
int ParseBackupFileName(const std::string& backupPath, std::string* stem = nullptr);
// A backup name whose process id is above 0 and belongs to no other running
// instance of this program. Not orphaned when the running processes cannot
// be listed.
bool IsOrphanedBackup(const std::string& backupPath, std::string* stem = nullptr);
// The document an orphaned backup was made from (stem + "." + the text
// after ".~"); "" for any other path.
std::string GetBackupSourceName(const std::string& backupPath);
// The orphaned backups ("*.~*") in a folder (not in its sub-folders), in
// the order found. The list is cleared first.
void ListOrphanedBackups(std::vector<std::string>& out, const std::string& folder);
// The first free name prefix + [n] + suffix [+ "." + extension] for
// n = nothing, 1, 2, ...: no file of that name exists and no backup of a
// document of that name.
std::string MakeUniqueFileName(const std::string& prefix, const std::string& extension,
                               const std::string& suffix);

// True when the backup path is a backup of the document path: the same stem
// (ignoring case) once the "_<process id>" of the backup name is taken
// away, and the backup's extension is the document's with '~' in front.
bool IsBackupOfDocument(const std::string& documentPath, const std::string& backupPath);
// Deletes the recorded backup of a document that is being closed; true when
// a file was deleted. Nothing happens when the backup is not that
// document's.
bool DeleteBackupOfDocument(const std::string& documentPath, const std::string& backupPath);
