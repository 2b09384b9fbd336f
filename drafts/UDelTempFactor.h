#pragma once
// TFDel_TempFactor ("FDel_TempFactor"): the viewer and clean-up of unfinished documents, one
// child window with eight pages whose tabs are hidden, one page per kind of its opening
// (TDelTempFactorOpen, registered for the eight main-window actions):
//   1 kept temporary invoices, 2 receipts and dispatch notes entered without invoice,
//   3 proformas, 4 transfers between warehouses, 5 cancelled invoices (viewed only),
//   6 sales orders, 7 the branches' temporary invoices, 8 the branches' orders.
// The kind's caption, page, title, first focus, list and delete routines come from one
// table (DelKindRow); the kind never changes while the window is open (a second action of
// any kind brings it forward). One list query serves every page; its rows are copied into
// the list table with the unbound tick column "حذف" (Del), lost whenever the list is read
// again. Deleting ticked rows calls the kind's procedure row by row and reports each
// answer; an unlisted answer shows the page's failure text. A double click shows the
// current document's lines in TFViewTmpFactor.
//
// Keys: Esc closes; F3 deletes on pages 1, 2, 3, 4 and 6; F5 and F6 on the sales-order page
// clear the dates and filter.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
}

struct TDelTempFactorOpen {
    quint8 kind = 1;
};

// The row of a window kind.
struct TDelKindRow {
    quint8 kind;
    int page;               // the page's index
    QString caption;        // the window's caption on show
    QString title;          // the page's title bar
};
const TDelKindRow& DelKindRow(quint8 kind);

inline const QString kMsgDelAsk = QStringLiteral("آیا مطمئن به حذف هستید ؟");
inline const QString kMsgDelConverted = QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد");
inline const QString kMsgDelDbError = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي");
inline const QString kMsgDelGhabzDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");
inline const QString kMsgDelNothingToPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");
inline const QString kMsgGhabzViewerOpen =
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد");

class TFDel_TempFactor : public TQxForm {
    Q_OBJECT
public:
    TFDel_TempFactor(QWidget* owner, const TDelTempFactorOpen& open);
    ~TFDel_TempFactor() override;

    quint8 Kind() const { return kind_; }

    db::Query MSQuery2;     // the one list query
    db::MemTable MtList;    // its rows with the tick column Del
    db::Query Ms_PishDetail;

    // One page's controls (null where the page has none).
    struct TPage {
        QWidget* page = nullptr;
        QLabel* title = nullptr;
        grid::GridView* grid = nullptr;
        QCheckBox* all = nullptr;             // "(انتخاب همه)"
        QLineEdit* number = nullptr;          // the number box
        QLineEdit* party = nullptr;           // the party (branch) box
        ui::RadioGroup* kindRadio = nullptr;
        ui::RadioGroup* stateRadio = nullptr; // status / source radios
        ui::RadioGroup* sourceRadio = nullptr;
        QLineEdit *az = nullptr, *ta = nullptr;   // date boxes
        QPushButton *del = nullptr, *print = nullptr, *filter = nullptr, *clear = nullptr, *back = nullptr;
    };
    TPage Pages[8];
    QStackedWidget* PageControl;
    // The detail panel of the proforma and sales-order pages.
    QLabel *D_SumPrice, *D_SumTakhfif, *D_Title, *D_Addr, *D_Tel, *D_Balance, *D_Garanty, *D_Exp;
    QPlainTextEdit* D_Desc;

    const TPage& Current() const { return Pages[DelKindRow(kind_).page]; }
    void BuildList();       // the kind's list routine
    void DeleteTicked();    // the kind's delete (F3 and the page's button)
    void ShowLines();       // the double click
    void PrintCurrent();    // the page's print button
    void TickAll(bool on);
    void Tick(int row, bool on);   // a row of the list, in list order
    // The ghabz viewer opened from the transfer page (closed with this window).
    QPointer<QWidget> GhabzViewer;
    void OpenTransferCell(const QString& field);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    quint8 kind_;
    void buildPage(int index);
    void readList(const QString& sql, const std::function<void(db::Query&)>& bind);
    void showDetail();
    void deleteDrafts();
    void deleteGhabz();
    void deleteTransfer();
    void deleteBranchDrafts();
    bool yearClosed();
    QList<int> tickedRows();
};

// TFViewTmpFactor: the lines of one document, modal, centred on the main window. The
// caller chooses the page and gives the header id and, for warehouse documents, the kind.
class TFViewTmpFactor : public QDialog {
    Q_OBJECT
public:
    enum class TPage { Tb_Temp, Tb_Ghabz, Tb_BrDraft };
    // `draftKind`: the clean-up window's kind (its caption on Tb_Temp).
    TFViewTmpFactor(QWidget* owner, TPage page, int tempId, QChar ghabzKind = u'R', quint8 draftKind = 0);
    ~TFViewTmpFactor() override;

    db::Query MsLines;
    grid::GridView* Grid;
    QPushButton* B_Back;
    int ShowModal();

private:
    TPage page_;
};

void RegisterDelTempFactorScreens();
