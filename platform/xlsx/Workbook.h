#pragma once
// Reading the cells of an Excel workbook (XLSX: a zip archive of XML parts) without Excel:
// the sheets in their order, and a sheet's cells as text: shared and inline strings as they
// stand, numbers as the text the file holds ("12", "1.5", "1E+20"), booleans as "TRUE" or
// "FALSE", formula results as their stored value, errors as written ("#N/A"). The imports
// of the program (serial numbers, and later goods, parties, prices) read their files
// through it.
//
//   xlsx::Workbook book;
//   if (!book.Open(path)) { LogText(who, book.Error()); return; }   // nothing read
//   const std::optional<xlsx::Sheet> sheet = book.ReadSheet(0);      // the first sheet
//   for (int r = sheet->LastRow(); r >= sheet->FirstRow(); --r) use(sheet->Text(r, 1));
//
// A file that is no workbook, or a part that cannot be read, gives false (or nothing) with
// the reason in Error(); nothing is ever half read. Rows and columns count from 1.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace xlsx {

// The column of letters "A" (1) … "XFD" (16384); 0 for anything else.
int ColumnNumber(QStringView letters);
// The letters of a column number; empty for a number outside 1 … 16384.
QString ColumnLetters(int column);
// A cell reference ("B12") split into its row and column; false for anything else.
bool SplitReference(QStringView reference, int& row, int& column);

class Sheet {
public:
    QString Name() const { return name_; }
    // The text of a cell; empty for a cell the sheet does not hold.
    QString Text(int row, int column) const;
    bool Has(int row, int column) const;
    // The used range: the rows and columns of every cell the sheet holds (a cell with a
    // value or only a format), as a spreadsheet program reports it; all 0 for an empty sheet.
    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    int FirstColumn() const { return firstColumn_; }
    int LastColumn() const { return lastColumn_; }
    bool IsEmpty() const { return lastRow_ == 0; }
    int CellCount() const { return int(cells_.size()); }

private:
    friend class Workbook;
    void put(int row, int column, const QString& text);
    QString name_;
    QHash<qint64, QString> cells_;   // key: row × 2^16 + column
    int firstRow_ = 0, lastRow_ = 0, firstColumn_ = 0, lastColumn_ = 0;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Opens the file and reads its list of sheets and its shared strings.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const;
    QString Error() const { return error_; }

    QStringList SheetNames() const;
    // The sheet at an index of SheetNames (0 the first); nothing for an index outside them
    // or a part that cannot be read.
    std::optional<Sheet> ReadSheet(int index);

    // Parts larger than this are refused (a file that unpacks to more is no list a person
    // made); 256 MiB.
    static constexpr qint64 MaxPartSize = qint64(256) * 1024 * 1024;

private:
    struct Zip;
    struct SheetEntry {
        QString name, part;
    };
    bool readPart(const QString& name, QByteArray& out, bool required);
    bool readWorkbook();
    bool readSharedStrings();
    std::unique_ptr<Zip> zip_;
    QList<SheetEntry> sheets_;
    QStringList shared_;
    QString error_;
};

} // namespace xlsx
