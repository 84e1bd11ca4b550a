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

#include <QDate>
#include <QString>
#include <QStringList>

namespace erp {

class ErpDataTable;

QString csvCell(const QString& text);
QString csvLine(const QStringList& cells);
// The heading line, then one line per row.
QString csvText(const QStringList& headings, const QList<QStringList>& rows);

// The rows a table shows, in order, with the texts of its visible columns in order; columns of
// row actions are left out.
QString csvOfTable(const ErpDataTable& table);

// "<title>_<yyyy-MM-dd>.csv", every character a file name may not hold (\ / : * ? " < > |,
// control characters) and every blank made an underscore, so the file stays in its folder.
QString csvFileName(const QString& title, QDate date);

// Writes `text` to `fileName` in the platform's Downloads folder, replacing a file of that name
// whole or not at all; refuses a missing folder and a name that is a symbolic link. Returns the
// full path; throws ErpError with the reason.
QString writeCsvToDownloads(const QString& fileName, const QString& text);
// The same in `folder`.
QString writeCsvFile(const QString& folder, const QString& fileName, const QString& text);

} // namespace erp
