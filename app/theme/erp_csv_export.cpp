/*
 * Turns the visible data columns of a table into CSV text and writes such text to a file.
 * csvOfTable collects headings and cells and passes them through csvText, csvLine and csvCell; the
 * writing functions take finished text and a file name, and report failure by throwing ErpError.
 */
#include "theme/erp_csv_export.h"

#include "models/api_errors.h"
#include "theme/erp_data_table.h"
#include "theme/erp_table_model.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>

namespace erp {

namespace {

// Judges by the first character, then lets plain numbers through.
bool startsFormula(const QString& text) {
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        break;
    default:
        return false;
    }
    // A signed number is data, not a formula; neither is the lone dash of an empty value.
    static const QRegularExpression number(QStringLiteral(R"(\A[-+]?[0-9]+([.,][0-9]+)*\z)"));
    // The pattern must cover the whole text: "+1,250.75" is a number, while "-2+3" is not and
    // counts as a formula.
    return text != u"-" && !number.match(text).hasMatch();
}

} // namespace

// The apostrophe makes a spreadsheet take the cell as text: =A1 becomes "'=A1". Inner quotes are
// doubled, and as every cell is quoted, commas and line breaks inside it do no harm.
QString csvCell(const QString& text) {
    QString cell = startsFormula(text) ? QLatin1Char('\'') + text : text;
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

// Gives an empty text when the view's model is not an ErpTableModel. Rows come in the model's
// order.
QString csvOfTable(const ErpDataTable& table) {
    const auto* model = qobject_cast<const ErpTableModel*>(table.view()->model());
    if (!model)
        return {};
    QList<int> exported;
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column) {
        // An action column holds buttons, not data; its cell is an action list for any row.
        if (table.view()->isColumnHidden(column) ||
            model->columns().at(column).cell(JsonValue()).kind == ErpCell::Kind::Actions)
            continue;
        // Keeps the model's column numbers, so cells stay under their headings: with column 1 of
        // three hidden, each row reads 0 and 2.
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

// Each unfit character becomes one underscore, so "Fees: A/B" gives "Fees__A_B" before the date.
QString csvFileName(const QString& title, QDate date) {
    QString name = title.trimmed();
    for (QChar& c : name) {
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // A name of dots alone would name the folder or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        name = QStringLiteral("Export");
    return name + QLatin1Char('_') + date.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QString writeCsvToDownloads(const QString& fileName, const QString& text) {
    return writeCsvFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                        fileName, text);
}

QString writeCsvFile(const QString& folder, const QString& fileName, const QString& text) {
    // An empty folder must be refused, as QDir would take it for the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw ErpError(QStringLiteral("The Downloads folder does not exist."));
    const QString path = QDir(folder).absoluteFilePath(fileName);
    if (QFileInfo(path).isSymLink())
        throw ErpError(QStringLiteral("%1 is a symbolic link; nothing was written.")
                           .arg(QDir::toNativeSeparators(path)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ErpError(file.errorString());
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    // QSaveFile remembers a failed write and reports it here; an existing file is replaced only
    // when the commit succeeds.
    if (!file.commit())
        throw ErpError(file.errorString());
    return QDir::toNativeSeparators(path);
}

} // namespace erp
