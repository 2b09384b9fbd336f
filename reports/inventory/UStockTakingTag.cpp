/*
 * Asks for a new stock-taking tag in a modal dialog and hands the answers back as a record,
 * storing nothing itself. AskNewStockTag fills the record with a proposed number and today's solar
 * date, runs the dialog on it and returns it only when the editing ends with a yes. The dialog
 * ties its boxes to record fields by name, so those names must match the keys AskNewStockTag puts
 * in. Signal and key handlers set in the constructor guide the entry, while Validate decides
 * whether the entered values will do.
 */
#include "reports/inventory/UStockTakingTag.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString kMsgStockNegative = QStringLiteral("شماره انبارگرداني نمي تواند کوچکتر از صفر باشد.");
const QString kMsgStockDate = QStringLiteral("تاريخ شروع انبارگرداني را صحيح وارد نمائيد.");
const QString kMsgStockNum = QStringLiteral("شماره انبارگرداني را وارد نمائيد.");
const QString kMsgStockAnbar = QStringLiteral("انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد.");

class TFStockTakingTag : public TEditDialog {
public:
    explicit TFStockTakingTag(QWidget* owner) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FStockTakingTag"));
        setWindowTitle(QStringLiteral("ايجاد تگ انبارگرداني"));
        ui::FitTitle(*this);
        // The warehouse, its code beside it.
        auto* anbar = new QWidget(this);
        auto* al = new QHBoxLayout(anbar);
        al->setContentsMargins(0, 0, 0, 0);
        LookupAnbar = ui::Named(new ui::LookupBox(anbar), "LookupAnbar");
        L_ACode = ui::Named(new QLabel(anbar), "L_ACode");
        // Room for a warehouse code before one is chosen.
        L_ACode->setMinimumWidth(L_ACode->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        al->addWidget(LookupAnbar, 1);
        al->addWidget(new QLabel(QStringLiteral("کد انبار :"), anbar));
        al->addWidget(L_ACode);
        AddRow(QStringLiteral("انتخاب انبــــار مورد نظر :"), anbar);
        Fields.Add(QStringLiteral("Stock_ACode"), LookupAnbar, TFieldKind::Choice);
        if (FDM1) {
            db::Query& list = FDM1->TAnbarID;
            // The warehouse list is a shared query of the data module. It is opened only when
            // closed, so a list that is already open is used as it stands.
            if (!list.Active())
                list.Open();
            LookupAnbar->SetListSource(&list, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                       {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                        {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
        }
        Cx_StockNum = Row(QStringLiteral("شماره انبـــــــارگرداني :"), QStringLiteral("ST_Num"),
                          ui::Named(new QLineEdit(this), "Cx_StockNum"), TFieldKind::Text);
        // Up to nine digits always fit the toLongLong() calls below. The minus sign is let through
        // on purpose: the validator would otherwise swallow it and the handler for negative
        // numbers could never answer it.
        Cx_StockNum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), Cx_StockNum));
        Cx_StockNum->setLayoutDirection(Qt::LeftToRight);
        CX_StockDate = Row(QStringLiteral("تاريخ شروع انبارگرداني :"), QStringLiteral("BeginDate"),
                           ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "CX_StockDate"),
                           TFieldKind::Text);
        Cx_WareHouseman1 = Row(QStringLiteral("انبار گردان اول :"), QStringLiteral("WareHouseman1"),
                               ui::Named(new QLineEdit(this), "Cx_WareHouseman1"), TFieldKind::Text);
        Cx_WareHouseman2 = Row(QStringLiteral("انبار گردان دوم :"), QStringLiteral("WareHouseman2"),
                               ui::Named(new QLineEdit(this), "Cx_WareHouseman2"), TFieldKind::Text);
        Cx_WareHouseman1->setMaxLength(100);
        Cx_WareHouseman2->setMaxLength(100);
        B_Ok->setText(QStringLiteral("تأييد"));
        B_Cancel->setText(QStringLiteral("انصراف"));

        // textEdited comes from typing only, not from setText, so putting in "1" does not call
        // this handler again. A lone "-" converts to 0 and passes here, which lets the user go on;
        // "-5" is answered at once.
        connect(Cx_StockNum, &QLineEdit::textEdited, this, [this] {
            if (Cx_StockNum->text().toLongLong() < 0) {
                ShowMsg(kMsgStockNegative);
                Cx_StockNum->setText(QStringLiteral("1"));
                Cx_StockNum->setFocus();
            }
        });
        connect(LookupAnbar, &ui::LookupBox::currentIndexChanged, this, [this] { L_ACode->setText(LookupAnbar->KeyValue().toString()); });
        const auto toAnbar = [this] {
            LookupAnbar->setFocus();
            LookupAnbar->DropDown();
        };
        ui::OnEnterKey(CX_StockDate, toAnbar);
        ui::OnEnterKey(Cx_StockNum, toAnbar);
        ui::OnKey(Cx_StockNum, Qt::Key_Down, toAnbar);
        ui::OnKey(Cx_StockNum, Qt::Key_Up, [this] { CX_StockDate->setFocus(); });
        // Without a chosen warehouse Enter does nothing here, so the keyboard path cannot run past
        // the one box that has no default.
        ui::OnEnterKey(LookupAnbar, [this] {
            if (LookupAnbar->HasChoice())
                Cx_WareHouseman1->setFocus();
        });
        ui::EnterMovesTo(Cx_WareHouseman1, Cx_WareHouseman2);
        ui::EnterMovesTo(Cx_WareHouseman2, B_Ok);
        ui::OnEnterKey(B_Ok, [this] { Confirm(); });
        ui::OnEnterKey(B_Cancel, [this] { Leave(); });
        // Esc closes without asking, as "abort".
        AskOnEscape([] { return false; });
        SetFirstBox(CX_StockDate);
    }
    ui::LookupBox* LookupAnbar;
    QLabel* L_ACode;
    QLineEdit* Cx_StockNum;
    ui::SolarDateEdit* CX_StockDate;
    QLineEdit *Cx_WareHouseman1, *Cx_WareHouseman2;

    // Stops at the first failing check, so one message appears at a time. The two counters' names
    // are not checked and may stay empty.
    bool Validate() override
    {
        if (!IsValidFarsiDate(CX_StockDate->text()))
            return refuse(CX_StockDate, kMsgStockDate);
        // Text that is no number converts to 0, so this one test covers an empty box, a lone "-",
        // zero and anything negative.
        if (Cx_StockNum->text().toLongLong() <= 0)
            return refuse(Cx_StockNum, kMsgStockNum);
        // A lookup has no typed text to select, so its list is dropped down instead of going
        // through the refuse() helper.
        if (!LookupAnbar->HasChoice()) {
            Refuse(LookupAnbar, kMsgStockAnbar);
            LookupAnbar->DropDown();
            return false;
        }
        return true;
    }

protected:
    // Ctrl+S confirms nothing here: the OK button does.
    void keyPressEvent(QKeyEvent* e) override
    {
        // Returning without the base call leaves the event accepted, so the key goes neither to
        // TEditDialog nor on to a parent widget.
        if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
            return;
        TEditDialog::keyPressEvent(e);
    }

private:
    // A refused box's text is selected, to be typed over.
    static bool refuse(QLineEdit* box, const QString& text)
    {
        Refuse(box, text);
        box->selectAll();
        return false;
    }
};

} // namespace

// The dialog lives only for this call. Edit takes the record by reference, so the same object
// carries the proposals in and the entries out; when Edit returns false the record is dropped and
// the caller gets nullopt.
std::optional<TRecord> AskNewStockTag(QWidget* owner, int proposedNumber)
{
    TFStockTakingTag f(owner);
    // The number goes in as text because its box is a text field: a proposed 12 becomes "12". A
    // proposal of 0 or less can be shown, but Validate refuses it until it is changed.
    TRecord r{{QStringLiteral("ST_Num"), QString::number(proposedNumber)},
              {QStringLiteral("BeginDate"), DateToFarsiStr(sys::Clock::Today())}};
    if (!f.Edit(r))
        return std::nullopt;
    return r;
}
