#pragma once
// TFDCheqeList ("مشاهده وضعيت دسته چك هاي موجود در سيستم"): the leaves of the cheque books
// of the banks the user may see, one instance, opened from a bank's cheque-book list (F7)
// with Bank_ID and InitForm. The bank (F6, none: every bank), the kind (F8: all, blank,
// paid, taken back, cleared) and F5 run the list; the serial box (F7) filters the rows
// shown. A leaf shows the cheque written on it (through CheqeLastAutoId): its due date,
// amount, description and receiver (the debit account of its row, or of the earlier row
// that row came from). F3 voids a free leaf (Void_DCheqeLeaf;1, under the void flag); a
// double click on a leaf carrying a cheque opens the paid cheques report on its serial
// (under the report's flag); Ctrl+P prints through group "CheqeStatus" with FilterStr;
// the exports are open to every user; the grid's layout is kept.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
class RadioGroup;
}

inline const QString kLeafListScreen = QStringLiteral("TFDCheqeList");
inline const QString kMsgLeafVoidAsk = QStringLiteral("آيا مطمئن به ابطال اين شماره سريال هستيد؟");
inline const QString kMsgLeafUsed = QStringLiteral("اين شماره سريال استفاده شده است . امکان ابطال وجود ندارد.");

// Void_DCheqeLeaf;1: H_DCheqeID, RowID; 1 voided, -1 the leaf used.
extern const TOperation kVoidDCheqeLeaf;

// The kinds of the list, in the choice's order.
enum class TLeafKind { All, Blank, Paid, TakenBack, Cleared };

class TFDCheqeList : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(QString Bank_ID MEMBER Bank_ID)
public:
    explicit TFDCheqeList(QWidget* owner = nullptr);

    QString Bank_ID;              // set by the opener (empty: every bank)
    QString StrFilter;            // the filter clause of the last run (the print's FilterStr)
    db::Query MsList, MsBanks;
    ui::LookupBox* LkBank;        // "نــام بـانــك :"
    QLineEdit* EdSerial;          // "شماره سريال چك :"
    ui::RadioGroup* RgKind;       // "  انتخاب نوع چك  "
    QLabel* L_Void;               // "F3 = ابطال سريال چک  "
    QPushButton *B_Run, *B_Back;
    QToolButton* B_Print;
    grid::GridView* Grid;

    // The user's banks, the given one chosen, the list run, the serial box focused.
    Q_INVOKABLE void InitForm();
    void Run();
    void VoidLeaf();
    void OpenPaidCheques();
    void Print();
    void Export(grid::ExportFormat f);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void filterSerials();
    bool shown_ = false;
    bool initing_ = false;
};

void RegisterDCheqeListScreen();
