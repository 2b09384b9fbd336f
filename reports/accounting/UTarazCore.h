#pragma once
// What every trial balance shares (the periodic ones of URepTarazDovree.h, the ones by
// level and the current ones):
//   - the closing remainder of a row (TarazRemainder);
//   - the voucher picker S_Panel (TVoucherPicker): the headers of the window's own voucher
//     set (HeadS for set 1, HeadS2 for set 2) dated within the period, ticked by the user;
//     "تایید" hands the ticked vouchers' keys (A_Num) to the window, which keeps them as
//     its own list and sends them to the server as an integer array (NULL: every voucher),
//     so that no window loses another's selection;
//   - the pre-positioned opening of a next-level trial balance (TarazOpening): the right of
//     the target for the opener's voucher set, an open target to the front with the
//     one-at-a-time message, else the target made with the account codes, the opener's
//     period labels and its InitForm.

#include "core/UScreenOpener.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QFrame>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

// The closing remainder of brought-forward plus period: the larger side less the other,
// the other side 0; both 0 when they are equal.
struct TTarazRemainder {
    Currency debit, credit;
};
TTarazRemainder TarazRemainder(Currency gBedeh, Currency gBestan, Currency dBedeh, Currency dBestan);

// The vouchers a trial balance window computes over: every voucher of the set (nullopt) or
// exactly the listed ones (A_Num). As a parameter: NULL or the array's text.
using TVoucherSelection = std::optional<QList<qint64>>;
QVariant SelectionParam(const TVoucherSelection& s);

// The reports' default period in the two date boxes: from the year's first day ("BY") or
// so many days ago, to the session's report end.
void SetDefaultPeriod(ui::SolarDateEdit& from, ui::SolarDateEdit& to);

// The rows the filter of a result leaves, appended to into (made with the same fields):
// what a print shows.
void CopyShownRows(const db::MemTable& from, db::MemTable& into);

inline const QString kMsgNoVoucherTicked = QStringLiteral("هیچ سندی انتخاب نشده است.");

class TVoucherPicker : public QFrame {
    Q_OBJECT
public:
    explicit TVoucherPicker(QWidget* parent);

    // The headers of the set dated from..to (both days; invalid: no bound), highest number
    // first, unticked.
    void Load(int set, const QDate& from, const QDate& to);
    void ClearTicks();
    QList<qint64> Ticked();

    QLineEdit* CxNum;          // "شماره سند :"
    grid::GridView* Grid;
    QLabel* NoteLabel;         // the focused voucher's note
    QCheckBox* CheckAll;       // "انتخاب همه"
    QPushButton* BtnOk;        // "تایید"
    QPushButton* BtnBack;      // "بازگشت"
    db::Query Heads;
    db::MemTable List;

    // "تایید" with ticked vouchers (their A_Num), and "بازگشت".
    std::function<void(const QList<qint64>&)> Confirmed;
    std::function<void()> Back;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void confirm();
};

// The pre-positioned opening of a periodic trial balance ("TFRepTarazDovree_KM", "_MT")
// from another trial balance.
struct TTarazCall {
    QString form{};                   // the target's class
    int set = 1;                      // the opener's voucher set
    QString group{}, koll{}, moein{}; // GAccCode, KAccCode, MAccCode
    QString from{}, to{};             // the opener's period labels
};
TActionDef TarazOpening(const TTarazCall& call);
// The right of a periodic or current trial balance's class for a voucher set.
bool TarazDovreeRight(const QString& form, int set);

inline const QString kMsgTarazJariOneAtATime =
    QStringLiteral("در آن واحد شما نميتوانيد 2 نوع گزارش تراز جاري را بطور همزمان مشاهده نماييد\r\n"
                   "ابتدا از فرم مربوط به نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد");
