#pragma once
// Folder helpers of the company-creation, backup and report-exchange screens: copy, move
// and remove a folder with everything in it, never asking anything; the companies' report
// folders.

#include <QString>

// Copies the contents of From (files and sub-folders) into To, creating To; files of the
// same name are replaced; a linked folder is copied as a folder, a link back to a folder
// above it is not followed. True when everything was copied.
bool CopyFolder(const QString& From, const QString& To);
// Moves From to To (a copy then a removal when a rename is not possible).
bool MoveFolder(const QString& From, const QString& To);
// Removes the folder with everything in it, read-only files included.
bool RemoveFolder(const QString& Path);

// The report folder of a company: Report/<the company's database name> in the data folder
// (the program's own folder is not written to). Without a name, the Report folder itself.
QString CompanyReportFolder(const QString& dbName = {});
