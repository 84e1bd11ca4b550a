#pragma once

// CSV files of what a table shows, safe to open in a spreadsheet:
//
//   const QString path = writeCsvToDownloads(csvFileName(QStringLiteral("Students List"), today),
//                                            csvOfTable(*table));
//   // "…/Downloads/Students_List_2026-12-31.csv"; throws ErpError when it cannot be written
//
// Every cell is quoted (double quotes written twice). A cell that a spreadsheet would run as a
// formula (starting with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, so
// it shows as the text it is; a plain number such as -250.50 and the lone "-" of an empty value
// stay as they are. Files are UTF-8 with a byte-order mark (so spreadsheets read accents right),
// lines end with a line feed.
//
// The folder, the file-name rules and the whole-or-nothing writing are shared with the staff
// attendance export, whose own format is kept (pages/attendance/attendance_csv.h).

#include <QDate>
#include <QString>
#include <QStringList>

namespace erp {

class ErpDataTable;

// Whether a spreadsheet would read `text` as a formula: it starts with =, +, -, @, a tab or a
// carriage return.
bool startsLikeFormula(const QString& text);

QString csvCell(const QString& text);
QString csvLine(const QStringList& cells);
// The heading line, then one line per row.
QString csvText(const QStringList& headings, const QList<QStringList>& rows);

// The rows a table shows, in order, with the texts of its visible columns in order; columns of
// row actions are left out.
QString csvOfTable(const ErpDataTable& table);

// `text` with every character a file name may not hold (\ / : * ? " < > |, control
// characters) made an underscore, so a file named with it stays in its folder.
QString fileNameSafe(QString text);

// "<title>_<yyyy-MM-dd>.csv", the title made safe and its blanks underscores too.
QString csvFileName(const QString& title, QDate date);

// The user's download folder: %USERPROFILE%\Downloads on Windows, the platform's download
// folder elsewhere, else the home folder; never a shared temporary folder. In the platform's
// separators.
QString downloadsFolder();

// Writes `bytes` to `fileName` in `folder`, replacing a regular file of that name whole or not
// at all (complete on disk before it takes the old one's place). The folder is not created; a
// name that is a symbolic link or not a regular file is refused. Returns the full path in the
// platform's separators; throws ErpError with the reason.
QString writeWholeFile(const QString& folder, const QString& fileName, const QByteArray& bytes);

// A CSV text, with its byte-order mark, written so to the user's download folder or `folder`.
QString writeCsvToDownloads(const QString& fileName, const QString& text);
QString writeCsvFile(const QString& folder, const QString& fileName, const QString& text);

} // namespace erp
