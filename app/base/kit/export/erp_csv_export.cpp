/*
 * Turns what a table shows into CSV text and writes that text to disk. csvOfTable reads the
 * visible data columns from the table's model and hands headings and rows to csvText, which builds
 * its lines with csvLine and so quotes each text through csvCell. Apart from that, csvFileName
 * makes a file name from a title and a day, and downloadsFolder finds where to put it.
 * writeCsvFile encodes the text and passes it to writeWholeFile, which checks the folder and the
 * target and reports failures as ErpError.
 */
#include "kit/export/erp_csv_export.h"

#include "kit/table/erp_data_table.h"
#include "kit/table/erp_table_model.h"
#include "models/api_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>

namespace erp {

namespace {

// A signed number is data, not a formula; neither is the lone dash of an empty value.
bool startsFormula(const QString& text) {
    if (!startsLikeFormula(text))
        return false;
    // Matches an optional sign, digits and further digit groups after dots or commas: -1,250.50
    // passes and stays as it is, while -5+3 fails and gets the apostrophe. \A and \z tie the match
    // to the whole text, a trailing line feed included.
    static const QRegularExpression number(QStringLiteral(R"(\A[-+]?[0-9]+([.,][0-9]+)*\z)"));
    return text != u"-" && !number.match(text).hasMatch();
}

} // namespace

bool startsLikeFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

QString csvCell(const QString& text) {
    QString cell = startsFormula(text) ? QLatin1Char('\'') + text : text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: say "hi" becomes "say ""hi""".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString csvLine(const QStringList& cells) {
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString& cell : cells)
        quoted.append(csvCell(cell));
    return quoted.join(QLatin1Char(','));
}

QString csvText(const QStringList& headings, const QList<QStringList>& rows) {
    QStringList lines{csvLine(headings)};
    for (const QStringList& row : rows)
        lines.append(csvLine(row));
    return lines.join(QLatin1Char('\n'));
}

QString csvOfTable(const ErpDataTable& table) {
    const auto* model = qobject_cast<const ErpTableModel*>(table.view()->model());
    // A view on another kind of model gives an empty text without a heading line; a model with no
    // rows still gives its headings.
    if (!model)
        return {};
    QList<int> exported;
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column) {
        // An action column holds buttons, not data; its cell is an action list for any row.
        if (table.view()->isColumnHidden(column) ||
            model->columns().at(column).cell(JsonValue()).kind == ErpCell::Kind::Actions)
            continue;
        // Keeps the model's column numbers, so the row loop below takes the same columns in the
        // same order as the headings.
        exported.append(column);
        headings.append(model->columns().at(column).heading);
    }
    QList<QStringList> rows;
    rows.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        cells.reserve(exported.size());
        for (const int column : exported)
            cells.append(model->cell(row, column).displayText());
        rows.append(cells);
    }
    return csvText(headings, rows);
}

QString fileNameSafe(QString text) {
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control ||
            reserved.contains(c))
            c = u'_';
    }
    return text;
}

QString csvFileName(const QString& title, QDate date) {
    // For example, "Fees: 2026/27" becomes "Fees_ 2026_27" here and "Fees__2026_27" after the
    // loop. A blank title is trimmed to nothing and ends up as "Export".
    QString name = fileNameSafe(title.trimmed());
    for (QChar& c : name) {
        if (c.isSpace())
            c = u'_';
    }
    // A name of dots alone would name the folder or its parent.
    if (name.isEmpty() || name.count(u'.') == name.size())
        name = QStringLiteral("Export");
    return name + u'_' + date.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QString downloadsFolder() {
#ifdef Q_OS_WIN
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (!profile.isEmpty())
        return QDir::toNativeSeparators(profile + QStringLiteral("/Downloads"));
#endif
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QDir::toNativeSeparators(downloads.isEmpty() ? QDir::homePath() : downloads);
}

QString writeWholeFile(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    const QString directory = QDir::fromNativeSeparators(folder);
    const QString path = QDir::toNativeSeparators(QDir(directory).filePath(fileName));
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        throw ErpError(QStringLiteral("The folder %1 does not exist.").arg(folder));
    const QFileInfo target(QDir::fromNativeSeparators(path));
    // The link test comes first because exists() follows a link and is false for one whose target
    // is gone.
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        throw ErpError(QStringLiteral("%1 is not a regular file; nothing was written.").arg(path));
    QSaveFile file(target.filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw ErpError(file.errorString());
    // QSaveFile writes to a temporary file, and commit() renames it over the target. After a short
    // write commit() is not reached and the temporary file is dropped, so an existing file keeps
    // its contents.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ErpError(file.errorString());
    return path;
}

QString writeCsvToDownloads(const QString& fileName, const QString& text) {
    return writeCsvFile(downloadsFolder(), fileName, text);
}

QString writeCsvFile(const QString& folder, const QString& fileName, const QString& text) {
    return writeWholeFile(folder, fileName, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

} // namespace erp
