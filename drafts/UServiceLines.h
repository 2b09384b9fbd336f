#pragma once
// The lines of a temporary service invoice (TmpD_FS) as the entry window and the correction
// take them: the item search box (a letter opens the search dialog by KindOfSearchKala, the
// characters kLineEntrySwallowed and "#" swallowed, Enter looks the exact code up, Up goes to
// the grid), the search dialog TFSearchKalaS on the kind's items, the line dialog
// TFSelectKalaS written by N_TmpBillS_Record (new) or in place (a change, the success
// text), tax and duty by CalcKalaSTaxDuty while the document's tax is on, the deletion after
// its question. The window keeps its widgets and says how to read its lines again.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;
struct TServiceKind;
namespace db {
class Query;
}
namespace grid {
struct GridColumn;
}

// The temporary lines of :TmpId with their item's name and unit, and the grid's columns.
QString ServiceTmpLinesSql();
QList<grid::GridColumn> ServiceTmpLineColumns();

// The totals of a temporary service invoice's header row (FS_Items, FS_SumPrice, FS_KTakhfif
// + FS_Takhfif, Fs_Sum_Tax, FS_TotPrice) into their labels; zeros without a row.
void ShowServiceTotals(const db::Query& head, QLabel* items, QLabel* gross, QLabel* discount, QLabel* tax, QLabel* payable);

class TServiceLineEntry : public QObject {
    Q_OBJECT
public:
    TServiceLineEntry(QWidget* form, const TServiceKind& kind, db::Query& lines, QLineEdit* searchBox, QWidget* grid);

    db::Query* items = nullptr;       // the list a new line is chosen from
    db::Query* editItems = nullptr;   // the list a changed line's item is found in
    std::function<int()> tempId;
    std::function<bool()> tax;        // tax and duty written
    std::function<bool()> enabled;    // the line commands on
    std::function<void(qint64 rowId)> refresh;   // the lines read again, on the row (0: the last)
    // Enter on a code that is not listed: empty opens the search dialog, else this text.
    QString notFound;

    void Add(const QString& typed = {});   // F2, a letter
    void Enter();                          // Enter in the search box
    void Edit();                           // F4
    void Delete(const QString& question);  // F3
    bool HasLines() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool lineDialog(qint64 rowId);
    QWidget* form_;
    const TServiceKind& kind_;
    db::Query& lines_;
    QLineEdit* box_;
    QWidget* grid_;
};
