/*
 * Provides two dialogs: the editor of one discount rule, and the picker that sets which goods a
 * goods rule covers and at what discount. The editor loads a record, keeps the goods in its own
 * list and hands that list by reference to the picker. In the picker that list is the master: the
 * two grids are in-memory tables which ReadLists rebuilds from it after a change, and Cancel puts
 * back the copy taken at the start. On saving, Validate checks the boxes and asks the server about
 * overlaps, then Store writes the same record that RavuduRuleRecord makes for other callers.
 */
#include "ravudu/URavuduDiscount_NE.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "goods/prices/UGoodsFilter.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Connection.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kPercentTooLarge = QStringLiteral("ميزان درصد نمي تواند بزرگتر از 100 باشد");
const QString kNoKind = QStringLiteral("نوع تخفيف را مشخص نمائيد.");
const QString kBadValue = QStringLiteral("مقدار تخفيف را درست وارد نمائيد.");

// The goods code the company shows.
const char* const kShownCode = "CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
                               "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END";

// A time box "hh:nn:ss", typed left to right in its mask; empty while no digit is typed.
QLineEdit* timeBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    // The mask demands digits but accepts a box left blank; its text then consists of the two
    // colons, which typedTime allows for.
    e->setInputMask(QStringLiteral("99:99:99;_"));
    e->setLayoutDirection(Qt::LeftToRight);
    // The form runs right to left, where a plain left alignment would be mirrored; AlignAbsolute
    // keeps it on the left.
    e->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return e;
}

// Needed because the untouched mask reads as "::" and not as an empty string. "::" gives an empty
// result, so RavuduRuleRecord puts in its default hour, while "08:30:00" is returned as typed.
QString typedTime(const QLineEdit* e)
{
    const QString t = e->text();
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }) ? t.trimmed() : QString();
}

// Text that can't be read as a number counts as not above 100; the checks made on saving deal with
// it. Exactly 100 is allowed.
bool percentAbove100(const ui::CurrencyEdit& box)
{
    const std::optional<Currency> v = box.TryValue();
    return v && *v > Currency(100);
}

} // namespace

void SetRuleValueKind(ui::CurrencyEdit& box, bool percent)
{
    // The value read in the old form, shown again in the new one; an empty box stays empty.
    const std::optional<Currency> v = box.text().trimmed().isEmpty() ? std::nullopt : box.TryValue();
    // The box is emptied before its suffix and decimals change, so that the old text isn't read
    // again under the new format, and once more afterwards to start clean for the value.
    box.clear();
    box.SetSuffix(percent ? QString() : QStringLiteral("ريال"));
    // Percentages may have three decimals, such as 12.125; amounts are entered in whole rials.
    box.SetDecimals(percent ? 3 : 0);
    box.clear();
    // Without this test, an empty box would come back showing a number the user never typed.
    if (v)
        box.SetValue(*v);
}

// The kind is passed as a function because it can change after this call: the box asks for it when
// editing ends. The function is kept as long as the box lives, so what it captures must live that
// long too.
void WatchRuleValue(ui::CurrencyEdit& box, std::function<bool()> percent)
{
    QObject::connect(&box, &QLineEdit::editingFinished, &box, [&box, percent] {
        if (percent() && percentAbove100(box)) {
            // The value is replaced before the message appears. If the message takes the focus and
            // editing ends a second time, the box already holds 1 and the message isn't repeated.
            box.SetValue(Currency(1));
            ShowMsg(kPercentTooLarge);
        }
    });
}

// ---- The rule editor ----------------------------------------------------------------------

TFRavuduDiscount_NE::TFRavuduDiscount_NE(QWidget* owner, bool store) : TEditDialog(owner), StoreKind(store)
{
    setObjectName(QStringLiteral("FRavuduDiscount_NE"));
    setWindowTitle(QStringLiteral("تخفيفات کالا"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    // Row and WideRow add to the form layout given here until RowsInto is called again, as happens
    // below for the invoice page and for the note. The order of these calls decides where a box
    // appears.
    RowsInto(top);
    Rg_Kind = WideRow(QStringLiteral("Dis_KindOfKala"),
                      ui::Named(new ui::RadioGroup(QStringLiteral(" كالاهاي مشمول اين تخفيف "),
                                                   {QStringLiteral("اعمال تخفيف بر روي فاكتور   Ctrl+F"),
                                                    QStringLiteral("اعمال تخفيف بر روي كــــالا   Ctrl+L")},
                                                   this),
                                "Rg_Kind"),
                      TFieldKind::Choice);
    // These codes run parallel to the two captions above: index 0 is the invoice rule, 1 the goods
    // rule. The Changed handler further down relies on the same order.
    Rg_Kind->SetValues({QStringLiteral("A"), QStringLiteral("L")});
    Rg_Kind->SetItemIndex(0);
    E_FromDate = Row(QStringLiteral("از تاريخ:"), QStringLiteral("Dis_FromDate"),
                     ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_FromDate"),
                     TFieldKind::SolarDate);
    E_ToDate = Row(QStringLiteral("تا تاريخ :"), QStringLiteral("Dis_ToDate"),
                   ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_ToDate"),
                   TFieldKind::SolarDate);
    const QString today = DateToFarsiStr(QDate::currentDate());
    E_FromDate->SetDate(today);
    E_ToDate->SetDate(today);
    E_FromTime = timeBox(this, "E_FromTime");
    E_ToTime = timeBox(this, "E_ToTime");
    // The time boxes are created in both layouts, so pointers to them are valid everywhere. In the
    // retail layout they get no row and stay hidden, and draft leaves the hours empty.
    if (StoreKind) {
        Row(QStringLiteral("از ساعت:"), QStringLiteral("Dis_FromTime"), E_FromTime, TFieldKind::Text);
        Row(QStringLiteral("تا ساعت:"), QStringLiteral("Dis_ToTime"), E_ToTime, TFieldKind::Text);
    } else {
        E_FromTime->hide();
        E_ToTime->hide();
    }

    Pages = ui::Named(new QStackedWidget(this), "Pages");
    Tb_Invoice = ui::Named(new QWidget(Pages), "Tb_Invoice");
    Tb_Goods = ui::Named(new QWidget(Pages), "Tb_Goods");
    Pages->addWidget(Tb_Invoice);
    Pages->addWidget(Tb_Goods);
    auto* invoice = new QFormLayout(Tb_Invoice);
    RowsInto(invoice);
    Cb_FreeKind = Row(QStringLiteral("نوع تخفيف :"), QStringLiteral("Dis_FreeKind"), ui::Named(new QComboBox(Tb_Invoice), "Cb_FreeKind"),
                      TFieldKind::Choice);
    // Here the item's index equals its kind, 0 for an amount and 1 for a percentage, and the code
    // below tests the index directly. The picker's Cb_Kind lists them the other way round and must
    // be read through its item data.
    Cb_FreeKind->addItem(QStringLiteral("مبلغ"), 0);
    Cb_FreeKind->addItem(QStringLiteral("درصد"), 1);
    // No kind is selected at first, so the user has to choose one; Validate refuses an index below
    // 0.
    Cb_FreeKind->setCurrentIndex(-1);
    E_FreeQty = Row(QStringLiteral("مقدار :"), QStringLiteral("Dis_FreeQty"), ui::Named(new ui::CurrencyEdit(Tb_Invoice), "E_FreeQty"),
                    TFieldKind::Money);
    SetRuleValueKind(*E_FreeQty, false);
    WatchRuleValue(*E_FreeQty, [this] { return Cb_FreeKind->currentIndex() == 1; });
    // Changing the kind reformats the value instead of dropping it. Index -1, no selection, uses
    // the amount format.
    connect(Cb_FreeKind, &QComboBox::currentIndexChanged, this, [this](int i) { SetRuleValueKind(*E_FreeQty, i == 1); });
    auto* goods = new QHBoxLayout(Tb_Goods);
    B_Goods = ui::Named(new QPushButton(QStringLiteral("تعيين کالاهاي ليست    F2"), Tb_Goods), "B_Goods");
    B_Goods->setAutoDefault(false);
    goods->addWidget(B_Goods);
    goods->addStretch();
    connect(B_Goods, &QPushButton::clicked, this, &TFRavuduDiscount_NE::ChooseGoods);

    auto* form = new QFormLayout;
    RowsInto(form);
    E_Note = Row(QStringLiteral("شــــرح :"), QStringLiteral("Dis_Note"), ui::Named(new QLineEdit(this), "E_Note"), TFieldKind::Text);

    root->addLayout(top);
    root->addWidget(Pages);
    root->addLayout(form);
    root->addStretch();
    root->addWidget(ButtonRow());
    connect(Rg_Kind, &ui::RadioGroup::Changed, this, [this](int i) { ChooseKind(i == 1 ? QStringLiteral("L") : QStringLiteral("A")); });
    // The boxes listed here get their Enter key handled by eventFilter. A new box needs an entry
    // here as well as a branch there to join the chain.
    for (QWidget* w : {static_cast<QWidget*>(E_FromDate), static_cast<QWidget*>(E_ToDate), static_cast<QWidget*>(E_FromTime),
                       static_cast<QWidget*>(E_ToTime), static_cast<QWidget*>(Cb_FreeKind), static_cast<QWidget*>(E_FreeQty),
                       static_cast<QWidget*>(B_Goods), static_cast<QWidget*>(E_Note)})
        w->installEventFilter(this);
    SetFirstBox(E_FromDate);
    // Brings the radio group and the visible page in line with kind_ before the dialog is shown.
    showPage();
    resize(460, 340);
}

QString TFRavuduDiscount_NE::KindOfKala() const { return kind_; }

// kind_ is the truth, and the radio group and the page follow it. ChooseKind therefore also calls
// this to undo a click that the user then declined.
void TFRavuduDiscount_NE::showPage()
{
    {
        // Setting the value would otherwise send Changed, which runs ChooseKind, which calls
        // showPage again.
        const QSignalBlocker block(Rg_Kind);
        Rg_Kind->SetValue(kind_);
    }
    Pages->setCurrentWidget(kind_ == u"L" ? Tb_Goods : Tb_Invoice);
}

// Reached from the radio group, where the button has already moved, and from Ctrl+F and Ctrl+L,
// where it hasn't. Choosing the present kind just brings the display in line.
void TFRavuduDiscount_NE::ChooseKind(const QString& kind)
{
    if (kind == kind_) {
        showPage();
        return;
    }
    if (kind == u"L") {
        // Choosing the invoice kind may have left this list open; it has to close before its page
        // is replaced.
        Cb_FreeKind->hidePopup();
        kind_ = kind;
        showPage();
        B_Goods->setFocus();
        return;
    }
    // An invoice rule has no goods, so going back to it would throw the list away. The user is
    // asked just when there is something to lose; on refusal kind_ is still "L" and showPage sets
    // the radio group back to it.
    if (!Goods.isEmpty()) {
        if (!AskYesNo(QStringLiteral("شما براي تعدادي از كالاها تخفيف تعريف نموده ايد.\r\nبا انتخاب گزينه همه كالاها، كالاهاي تخفيف "
                                     "داده شده حذف ميگردند.\r\nآيا مايل به ادامه فعاليت خود مي باشيد؟"))) {
            showPage();
            return;
        }
        Goods.clear();
    }
    kind_ = kind;
    showPage();
    Cb_FreeKind->setFocus();
    // The list is opened only on a visible dialog, since a popup needs its box on the screen.
    if (isVisible())
        Cb_FreeKind->showPopup();
}

// Opens the picker on the rule's goods. If the query fails or there are no goods at all, it stops
// before touching any box.
void TFRavuduDiscount_NE::ChooseGoods()
{
    bool any = false;
    if (!TryDatabase(objectName(), {}, [&] {
            any = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.KalaId)"), {}).toBool();
        }))
        return;
    if (!any) {
        ShowMsg(QStringLiteral("در سيستم شما هيچ کالايي تعريف نشده است."));
        return;
    }
    // A goods rule has no invoice discount, so what was entered on the other page is cleared
    // before the goods are chosen.
    Cb_FreeKind->setCurrentIndex(-1);
    E_FreeQty->SetValue(Currency());
    // The picker works on Goods itself, so the result of ExecModal isn't needed: confirming leaves
    // the changed list in place and cancelling restores the earlier one.
    TFRavuduDiscountKala picker(this, Goods);
    ui::ExecModal(picker);
}

void TFRavuduDiscount_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    // For a new rule the boxes keep what the constructor and the base class set, HeaderId isn't
    // assigned and the kind can still be chosen.
    if (!r.Has(u"RD_ID") || r.Value(u"RD_ID").toInt() == 0)
        return;
    HeaderId = r.Value(u"RD_ID").toInt();
    // Any code other than "L" is treated as an invoice rule.
    kind_ = r.Text(u"Dis_KindOfKala") == u"L" ? QStringLiteral("L") : QStringLiteral("A");
    // The kind of a stored rule is fixed; Edit_RavuduDiscount answers a change with -5. The
    // shortcuts in keyPressEvent check this enabled state too.
    Rg_Kind->setEnabled(false);
    showPage();
    // A goods rule keeps kind 2 and amount 0: its invoice page stays empty.
    if (kind_ == u"L") {
        Cb_FreeKind->setCurrentIndex(-1);
        E_FreeQty->SetValue(Currency());
    }
    // Read once: a save refused shows the dialog again with the goods as they were left.
    if (!loaded_) {
        loaded_ = true;
        TryDatabase(objectName(), {}, [this] { Goods = LoadRavuduRuleGoods(HeaderId); });
    }
}

// Collects the boxes without judging them; Validate and Store both build on it, so what was
// checked is what is written.
TRavuduRuleDraft TFRavuduDiscount_NE::draft() const
{
    TRavuduRuleDraft d;
    d.rdId = HeaderId;
    d.fromDate = FarsiStrToDate(E_FromDate->text());
    d.toDate = FarsiStrToDate(E_ToDate->text());
    if (StoreKind) {
        d.fromTime = typedTime(E_FromTime);
        d.toTime = typedTime(E_ToTime);
    }
    d.note = E_Note->text();
    d.kindOfKala = kind_;
    // No selection also comes out as 0, an amount, so this value can't show that a kind was
    // chosen. Validate looks at the index for that.
    d.freeKind = Cb_FreeKind->currentIndex() == 1 ? 1 : 0;
    // An empty or unreadable box becomes 0, which Validate then refuses for an invoice rule.
    d.freeQty = E_FreeQty->TryValue().value_or(Currency());
    d.goods = Goods;
    return d;
}

// The base class writes the boxes first, and the common record then replaces the same names. In
// the other order the raw contents would win, for example "::" in place of the default hours.
void TFRavuduDiscount_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    const TRecord saved = RavuduRuleRecord(draft(), StoreKind ? QStringLiteral("S") : QStringLiteral("R"));
    for (const QString& name : saved.Names())
        r.Set(name, saved.Value(name));
}

// Checks run from the cheap to the costly: boxes first, then the server, then the discount itself.
// A refusal goes to the box concerned and returns false.
bool TFRavuduDiscount_NE::Validate()
{
    if (E_Note->text().trimmed().isEmpty())
        return Refuse(E_Note, QStringLiteral("شرح يا توضيح مربوط به تخفيف مورد نظر را وارد نماييد."));
    if (!E_FromDate->IsValid())
        return Refuse(E_FromDate, QStringLiteral("تاريخ  اعمال را وارد نمائيد."));
    if (!E_ToDate->IsValid())
        return Refuse(E_ToDate, QStringLiteral("تاريخ پايان اعمال را وارد نمائيد."));
    // This compares text, not dates. It gives the order of the days as long as year, month and day
    // stand in that order with leading zeros: 1403/02/09 sorts before 1403/02/10.
    if (E_FromDate->text() > E_ToDate->text())
        return Refuse(E_ToDate, QStringLiteral("تاريخ شروع اعمال از تاريخ پايان اعمال نبايد بزرگتر باشد."));
    // Taken after the validity checks, so the two date texts can be converted.
    const TRavuduRuleDraft d = draft();
    int collision = 0;
    // Asks about an overlap before saving, so that the user is sent to the right box early. The
    // procedures can still refuse with -2 or -3 for the same reasons. If the query fails, the rule
    // isn't saved. Blank hours are sent here as empty text, not as the defaults of
    // RavuduRuleRecord.
    if (!TryDatabase(objectName(), {}, [&] {
            collision = FDM1->MSConnection1
                            .ExecuteValue(QStringLiteral("SELECT dbo.RavuduDiscountCollision($1, $2::integer, $3, $4::date, $5::date, $6, $7)"),
                                          {StoreKind ? QStringLiteral("S") : QStringLiteral("R"), HeaderId, kind_, d.fromDate,
                                           d.toDate, d.fromTime, d.toTime})
                            .toInt();
        }))
        return false;
    // 5 stands for the dates and 6 for the hours, with the same messages that the operations
    // attach to -2 and -3.
    if (collision == 5)
        return Refuse(E_FromDate, kMsgRuleDatesTaken);
    if (collision == 6)
        return Refuse(E_FromTime, kMsgRuleHoursTaken);
    if (kind_ == u"A") {
        if (Cb_FreeKind->currentIndex() < 0) {
            // Refuse isn't returned directly here because the list is to be opened after the
            // message and the move of focus.
            Refuse(Cb_FreeKind, kNoKind);
            Cb_FreeKind->showPopup();
            return false;
        }
        if (d.freeQty <= Currency())
            return Refuse(E_FreeQty, kBadValue);
        // Repeats the check of WatchRuleValue for a value whose box hasn't reported the end of
        // editing when saving starts. 100 passes and 100.5 is replaced by 1, but the save still
        // stops so that the user sees the change.
        if (d.freeKind == 1 && d.freeQty > Currency(100)) {
            E_FreeQty->SetValue(Currency(1));
            return Refuse(E_FreeQty, kPercentTooLarge + u'.');
        }
        return true;
    }
    // The picker opens at once, yet the result is false even if goods are then chosen; the user
    // confirms the rule again with the goods in place.
    if (Goods.isEmpty()) {
        ShowMsg(kMsgRuleWithoutGoods);
        ChooseGoods();
        return false;
    }
    return true;
}

// Makes Enter walk through the form: from date, to date, the two hours for the sale stations, then
// the goods picker for a goods rule, or kind, value and note for an invoice rule, and finally
// Confirm.
bool TFRavuduDiscount_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (o == E_FromDate)
                next = E_ToDate;
            else if (o == E_ToDate || o == E_ToTime) {
                // The to date leads to the hours if they are shown. Otherwise it ends the range
                // just as the to hour does, and the next step depends on the rule's kind.
                if (o == E_ToDate && StoreKind)
                    next = E_FromTime;
                else if (kind_ == u"L") {
                    ChooseGoods();
                    // Returning true uses up the key, so the dialog doesn't also act on Enter.
                    return true;
                } else {
                    Cb_FreeKind->setFocus();
                    Cb_FreeKind->showPopup();
                    return true;
                }
            } else if (o == E_FromTime)
                next = E_ToTime;
            else if (o == Cb_FreeKind)
                next = E_FreeQty;
            else if (o == E_FreeQty)
                next = E_Note;
            else if (o == B_Goods) {
                ChooseGoods();
                return true;
            } else if (o == E_Note) {
                Confirm();
                return true;
            }
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return TEditDialog::eventFilter(o, e);
}

void TFRavuduDiscount_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // For a stored rule the group is disabled, and the shortcuts must not get round that; the
        // key then goes on to the base class.
        if (e->key() == Qt::Key_F && Rg_Kind->isEnabled()) {
            ChooseKind(QStringLiteral("A"));
            return;
        }
        if (e->key() == Qt::Key_L && Rg_Kind->isEnabled()) {
            ChooseKind(QStringLiteral("L"));
            // ChooseKind returns early when the rule already is a goods rule and doesn't move the
            // focus, so it is set here for that case.
            B_Goods->setFocus();
            return;
        }
    }
    // F2 stands for the button on the goods page and does nothing special while the invoice page
    // is shown.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier && kind_ == u"L") {
        ChooseGoods();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// ---- The goods picker ---------------------------------------------------------------------

namespace {

QGroupBox* band(QWidget* parent, const QString& caption, QLayout* inside)
{
    auto* b = new QGroupBox(caption, parent);
    b->setLayout(inside);
    return b;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    // In a dialog, Enter presses an auto-default button that has the focus. Here Enter has its own
    // meaning in the search boxes and the amount panel.
    b->setAutoDefault(false);
    return b;
}

// A list's filter boxes, its filter and remove-filter buttons and its two search boxes.
QLayout* filterPanel(QWidget* parent, TGoodsFilter*& filter, QPushButton* on, QPushButton* off, QLineEdit* name,
                     QLineEdit* code)
{
    auto* grid = new QGridLayout;
    // The filter is returned through the pointer reference, so the caller's member points to it
    // afterwards. Its boxes start at row 0, and the buttons and search boxes follow from row 3.
    filter = new TGoodsFilter(parent, *grid, 0, 0, QStringLiteral("&گروه :"), QStringLiteral("&بخش :"), QStringLiteral("&سازنده :"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(on);
    buttons->addWidget(off);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("جستجوي نام کالا :"), parent), 4, 0);
    grid->addWidget(name, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("جستجوي کد کالا :"), parent), 5, 0);
    grid->addWidget(code, 5, 1);
    // Names the box that follows the producer in the filter; it must therefore exist before this
    // function is called.
    filter->AfterProducer = name;
    return grid;
}

} // namespace

// goods_ is the caller's own list and is changed straight away by each action; before_ is a copy
// of it on opening, for Cancel.
TFRavuduDiscountKala::TFRavuduDiscountKala(QWidget* owner, TRavuduRuleGoods& goods)
    : QDialog(owner), goods_(goods), before_(goods)
{
    setObjectName(QStringLiteral("FRavuduDiscountKala"));
    setWindowTitle(QStringLiteral("تعيين تخفيف کالاها"));
    setLayoutDirection(Qt::RightToLeft);
    // ReadLists appends rows by position, so the order of these fields must match it: tick, code,
    // shown code, name, stock. MsChosen below depends on its order in the same way.
    MsKala.AddField(QStringLiteral("Sel"), db::FieldKind::Boolean);
    MsKala.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsKala.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
    MsKala.AddField(QStringLiteral("K_Name1"), db::FieldKind::String);
    MsKala.AddField(QStringLiteral("All_Inventory"), db::FieldKind::Numeric);
    MsKala.CreateTable();
    MsChosen.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsChosen.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
    MsChosen.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    MsChosen.AddField(QStringLiteral("K_Price"), db::FieldKind::Numeric);
    MsChosen.AddField(QStringLiteral("Kind"), db::FieldKind::Integer);
    MsChosen.AddField(QStringLiteral("KindText"), db::FieldKind::String);
    MsChosen.CreateTable();

    auto* root = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    // Laid right to left: the chosen goods on the right, the available ones on the left.
    auto* right = new QVBoxLayout;
    B_RightFilter = button(this, QStringLiteral("اعمال فيلتر"), "B_RightFilter");
    B_RightNoFilter = button(this, QStringLiteral("حذف فيلتر"), "B_RightNoFilter");
    E_RightName = ui::Named(new QLineEdit(this), "E_RightName");
    E_RightCode = ui::Named(new QLineEdit(this), "E_RightCode");
    right->addLayout(filterPanel(this, RightFilter, B_RightFilter, B_RightNoFilter, E_RightName, E_RightCode));
    G_Chosen = grid::NewBoundGrid(this, "G_Chosen", &MsChosen,
                                  {{QStringLiteral("K_Price"), QStringLiteral("مقدار تخفيف"), 90, true, true},
                                   {QStringLiteral("KindText"), QStringLiteral("نوع تخفيف"), 70, true, true},
                                   {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 200, true, true}});
    right->addWidget(G_Chosen, 1);
    lists->addWidget(band(this, QStringLiteral("کالاهاي انتخاب شده"), right), 1);

    auto* middle = new QVBoxLayout;
    // Arrows, which right to left text does not mirror: into the chosen list, out of it.
    B_AddTicked = button(this, QStringLiteral("→"), "B_AddTicked");
    B_AddAll = button(this, QStringLiteral("⇉"), "B_AddAll");
    B_Remove = button(this, QStringLiteral("←"), "B_Remove");
    B_RemoveAll = button(this, QStringLiteral("⇇"), "B_RemoveAll");
    B_Import = button(this, QStringLiteral("Excel"), "B_Import");
    middle->addStretch();
    for (QPushButton* b : {B_AddTicked, B_AddAll, B_Remove, B_RemoveAll, B_Import})
        middle->addWidget(b);
    middle->addStretch();
    lists->addLayout(middle);

    auto* left = new QVBoxLayout;
    B_LeftFilter = button(this, QStringLiteral("اعمال فيلتر"), "B_LeftFilter");
    B_LeftNoFilter = button(this, QStringLiteral("حذف فيلتر"), "B_LeftNoFilter");
    E_LeftName = ui::Named(new QLineEdit(this), "E_LeftName");
    E_LeftCode = ui::Named(new QLineEdit(this), "E_LeftCode");
    left->addLayout(filterPanel(this, LeftFilter, B_LeftFilter, B_LeftNoFilter, E_LeftName, E_LeftCode));
    G_Kala = grid::NewBoundGrid(this, "G_Kala", &MsKala,
                                {{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 45, true, false},
                                 {QStringLiteral("All_Inventory"), QStringLiteral("موجودي"), 70, true, true},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 200, true, true},
                                 {QStringLiteral("K_UserCode"), QStringLiteral("کد کاربر"), 90, true, true},
                                 {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 90, false, true}});
    // Editing is switched on for the tick column; the other columns are marked as not editable.
    G_Kala->SetEditable(true);
    left->addWidget(G_Kala, 1);
    lists->addWidget(band(this, QStringLiteral("کالاهاي موجود "), left), 1);
    root->addLayout(lists, 1);

    P_Amount = ui::Named(new QGroupBox(this), "P_Amount");
    auto* panel = new QHBoxLayout(P_Amount);
    Cb_Kind = ui::Named(new QComboBox(P_Amount), "Cb_Kind");
    // The percentage comes first here, so index 0 has the kind 1. Read the kind from the item
    // data, never from the index.
    Cb_Kind->addItem(QStringLiteral("درصد"), 1);
    Cb_Kind->addItem(QStringLiteral("مبلغ"), 0);
    Cb_Kind->setCurrentIndex(-1);
    E_Amount = ui::Named(new ui::CurrencyEdit(P_Amount), "E_Amount");
    SetRuleValueKind(*E_Amount, false);
    WatchRuleValue(*E_Amount, [this] { return Cb_Kind->currentData().toInt() == 1 && Cb_Kind->currentIndex() >= 0; });
    connect(Cb_Kind, &QComboBox::currentIndexChanged, this,
            [this](int i) { SetRuleValueKind(*E_Amount, i >= 0 && Cb_Kind->itemData(i).toInt() == 1); });
    B_AmountOk = button(P_Amount, QStringLiteral("تائيد"), "B_AmountOk");
    B_AmountCancel = button(P_Amount, QStringLiteral("انصراف    "), "B_AmountCancel");
    panel->addWidget(new QLabel(QStringLiteral("نوع تخفيف :"), P_Amount));
    panel->addWidget(Cb_Kind);
    panel->addWidget(new QLabel(QStringLiteral("مقدار :"), P_Amount));
    panel->addWidget(E_Amount, 1);
    panel->addWidget(B_AmountOk);
    panel->addWidget(B_AmountCancel);
    // Hidden until openPanel shows it. Its visibility is also the state that ConfirmAmount and the
    // Enter key test.
    P_Amount->hide();
    root->addWidget(P_Amount);

    auto* bottom = new QHBoxLayout;
    B_Ok = button(this, QStringLiteral("تائيد     Ctrl+S"), "B_Ok");
    B_Cancel = button(this, QStringLiteral("انصراف    Esc"), "B_Cancel");
    bottom->addStretch();
    bottom->addWidget(B_Ok);
    bottom->addWidget(B_Cancel);
    root->addLayout(bottom);

    connect(B_AddTicked, &QPushButton::clicked, this, &TFRavuduDiscountKala::AddTicked);
    connect(B_AddAll, &QPushButton::clicked, this, &TFRavuduDiscountKala::AddAll);
    connect(B_Remove, &QPushButton::clicked, this, &TFRavuduDiscountKala::RemoveFocused);
    connect(G_Chosen, &QAbstractItemView::doubleClicked, this, &TFRavuduDiscountKala::RemoveFocused);
    connect(B_RemoveAll, &QPushButton::clicked, this, &TFRavuduDiscountKala::RemoveAll);
    connect(B_Import, &QPushButton::clicked, this, &TFRavuduDiscountKala::Import);
    connect(B_LeftFilter, &QPushButton::clicked, this, &TFRavuduDiscountKala::FilterLeft);
    connect(B_LeftNoFilter, &QPushButton::clicked, this, &TFRavuduDiscountKala::NoFilterLeft);
    connect(B_RightFilter, &QPushButton::clicked, this, &TFRavuduDiscountKala::FilterRight);
    connect(B_RightNoFilter, &QPushButton::clicked, this, &TFRavuduDiscountKala::NoFilterRight);
    connect(B_AmountOk, &QPushButton::clicked, this, &TFRavuduDiscountKala::ConfirmAmount);
    connect(B_AmountCancel, &QPushButton::clicked, this, &TFRavuduDiscountKala::CancelAmount);
    connect(B_Ok, &QPushButton::clicked, this, &TFRavuduDiscountKala::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &TFRavuduDiscountKala::Cancel);
    for (QLineEdit* box : {E_LeftName, E_LeftCode, E_RightName, E_RightCode}) {
        // The search follows the typing and works on rows already loaded, without a query, unlike
        // the filters, which wait for their button.
        connect(box, &QLineEdit::textChanged, this, &TFRavuduDiscountKala::applySearch);
        box->installEventFilter(this);
    }
    // The spreadsheet import hands its rows to this list once its screen is registered.
    B_Import->setEnabled(IsFormRegistered(QStringLiteral("TFImportExcel")));
    LeftFilter->Open(objectName());
    RightFilter->Open(objectName());
    // Comes after the search boxes and filters have been built, because it reads the filters when
    // they are applied and ends in applySearch, which reads the four boxes.
    ReadLists();
    E_LeftName->setFocus();
    resize(980, 600);
}

// Rebuilds both tables from goods_. Ticks are lost, as rows come back unticked, so actions that
// need the ticks must read them before calling this.
void TFRavuduDiscountKala::ReadLists()
{
    QStringList codes, names, prices;
    QList<qint64> kinds;
    for (const TRavuduRuleGood& g : std::as_const(goods_)) {
        codes << g.kCode;
        names << g.kName;
        prices << g.price.ToString();
        kinds << g.kind;
    }
    // Three empty texts switch the conditions off. The flag keeps a group that was picked, but not
    // applied with the button, from narrowing the list.
    const auto filterOf = [](const TGoodsFilter& f, bool on) {
        return on ? QVariantList{f.Group(), f.Section(), f.Producer()} : QVariantList{QString(), QString(), QString()};
    };
    // A template of parameter numbers: the three calls of arg turn it into $2 to $4 for the left
    // query, after one array, and into $5 to $7 for the right one, after four. Group is compared
    // with the first two characters of K_GI, section with the whole of it; an empty parameter lets
    // everything through.
    const QString filter = QStringLiteral("($%1 = '' OR left(k.K_GI, 2) = $%1) AND ($%2 = '' OR k.K_GI = $%2) "
                                          "AND ($%3 = '' OR k.M_Code = $%3)");
    // Both tables are emptied before the queries, so a failed read doesn't leave old rows on view.
    // goods_ isn't affected by such a failure.
    MsKala.CreateTable();
    MsChosen.CreateTable();
    TryDatabase(objectName(), {}, [&] {
        // Leaves out the codes already chosen, so a good is never offered twice. ConfirmAmount
        // depends on this and appends without looking for duplicates.
        const db::Result left = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT k.K_Code, %1, k.K_Name1, k.All_Inventory FROM dbo.KalaId k WHERE k.Active "
                           "AND dbo.SessionSeesGoods(k.K_Code) AND NOT (k.K_Code = ANY ($1::text[])) AND %2 "
                           "ORDER BY k.K_Name1, k.K_Code")
                .arg(QLatin1String(kShownCode), filter.arg(2).arg(3).arg(4)),
            QVariantList{db::ArrayText(codes)} + filterOf(*LeftFilter, leftFiltered_));
        for (const auto& r : left.rows)
            MsKala.AppendRecord({false, r.at(0), r.at(1), r.at(2), r.at(3)});
        // Sends the unsaved list to the server as four parallel arrays and joins it with the goods
        // table, to filter it and get the shown code. The ordinality keeps the order of goods_.
        // Goods that the session may not see or the filter excludes are missing from MsChosen but
        // remain in goods_.
        const db::Result right = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT g.c, %1, g.n, g.p, g.t FROM unnest($1::text[], $2::text[], $3::numeric[], $4::integer[]) "
                           "WITH ORDINALITY AS g(c, n, p, t, o) JOIN dbo.KalaId k ON k.K_Code = g.c "
                           "WHERE dbo.SessionSeesGoods(k.K_Code) AND %2 ORDER BY g.o")
                .arg(QLatin1String(kShownCode), filter.arg(5).arg(6).arg(7)),
            QVariantList{db::ArrayText(codes), db::ArrayText(names), QStringLiteral("{%1}").arg(prices.join(u',')),
                         db::ArrayText(kinds)} +
                filterOf(*RightFilter, rightFiltered_));
        for (const auto& r : right.rows)
            MsChosen.AppendRecord({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4),
                                   r.at(4).toInt() == 1 ? QStringLiteral("درصد") : QStringLiteral("مبلغ")});
    });
    MsKala.First();
    MsChosen.First();
    applySearch();
}

// Applies the two search boxes of each side to its table. Name and code must both match, and an
// empty box matches everything. The code is looked for in the shown code, not in K_Code.
void TFRavuduDiscountKala::applySearch()
{
    const auto apply = [](db::DataSet& ds, const QString& nameField, QLineEdit* name, QLineEdit* code) {
        // Typed text and field are folded in the same way before comparing, so spellings that fold
        // alike find each other.
        const QString n = db::FarsiFold(name->text().trimmed());
        const QString c = db::FarsiFold(code->text().trimmed());
        // Filtering is off while the callback is exchanged and on again afterwards, so the rows
        // are judged by the new text.
        ds.SetFiltered(false);
        if (n.isEmpty() && c.isEmpty()) {
            ds.OnFilterRecord = nullptr;
            return;
        }
        // The texts are captured by value because the callback goes on being used after this
        // function has returned.
        ds.OnFilterRecord = [n, c, nameField](db::DataSet& d) {
            return (n.isEmpty() || db::FarsiFold(d.FieldByName(nameField).AsString()).contains(n, Qt::CaseInsensitive)) &&
                   (c.isEmpty() || db::FarsiFold(d.FieldByName(u"K_UserCode").AsString()).contains(c, Qt::CaseInsensitive));
        };
        ds.SetFiltered(true);
    };
    apply(MsKala, QStringLiteral("K_Name1"), E_LeftName, E_LeftCode);
    apply(MsChosen, QStringLiteral("K_Name"), E_RightName, E_RightCode);
}

void TFRavuduDiscountKala::openPanel(const QString& caption, bool all)
{
    if (MsKala.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    // Remembers which button was pressed until ConfirmAmount, where it decides between the ticked
    // rows and the whole view.
    addAll_ = all;
    P_Amount->setTitle(caption);
    Cb_Kind->setCurrentIndex(-1);
    E_Amount->clear();
    // The grids are locked while the amount is being entered, so ticks can't change in between;
    // CancelAmount unlocks them.
    G_Kala->setEnabled(false);
    G_Chosen->setEnabled(false);
    P_Amount->show();
    Cb_Kind->setFocus();
}

void TFRavuduDiscountKala::AddTicked()
{
    // The test avoids reading a name from an empty table; openPanel then shows the message for
    // that case.
    openPanel(QStringLiteral("اعمال تخفيف براي کالاي ") + (MsKala.IsEmpty() ? QString() : MsKala.FieldByName(u"K_Name1").AsString()),
              false);
}

void TFRavuduDiscountKala::AddAll() { openPanel(QStringLiteral("اعمال تخفيف براي تمامي کالاها"), true); }

// Gives the same kind and value to the rows concerned and adds them to goods_. If no row is
// ticked, the list stays as it is and the panel just closes.
void TFRavuduDiscountKala::ConfirmAmount()
{
    if (!P_Amount->isVisible())
        return;
    if (Cb_Kind->currentIndex() < 0) {
        ShowMsg(kNoKind);
        Cb_Kind->setFocus();
        Cb_Kind->showPopup();
        return;
    }
    const std::optional<Currency> value = E_Amount->TryValue();
    // An empty box and unreadable text are reported as a missing value; a number out of range gets
    // a different message below.
    if (E_Amount->text().trimmed().isEmpty() || !value) {
        ShowMsg(QStringLiteral("مقدار تخفيف را مشخص نمائيد."));
        E_Amount->setFocus();
        return;
    }
    const int kind = Cb_Kind->currentData().toInt();
    // Zero and negative values are refused for both kinds, and a percentage above 100 as well: 100
    // passes, 100.5 doesn't.
    if (*value <= Currency() || (kind == 1 && *value > Currency(100))) {
        ShowMsg(kBadValue);
        E_Amount->setFocus();
        return;
    }
    // The rows the list shows (its filter and search boxes applied), ticked or all.
    MsKala.CheckBrowseMode();
    for (int row = 0; row < MsKala.ViewRowCount(); ++row) {
        const int sel = MsKala.FieldByName(u"Sel").Index();
        if (!addAll_ && !MsKala.ViewValue(row, sel).toBool())
            continue;
        goods_.append({MsKala.ViewValue(row, MsKala.FieldByName(u"K_Code").Index()).toString(),
                       MsKala.ViewValue(row, MsKala.FieldByName(u"K_Name1").Index()).toString(), *value, kind});
    }
    // Must follow the loop. Closing the panel clears the code search, which changes the rows in
    // view, so calling it earlier would let goods through that the user had searched away.
    CancelAmount();
    ReadLists();
}

// Closes the panel for both outcomes, confirmed or not. goods_ isn't touched here.
void TFRavuduDiscountKala::CancelAmount()
{
    Cb_Kind->setCurrentIndex(-1);
    E_Amount->clear();
    P_Amount->hide();
    G_Kala->setEnabled(true);
    G_Chosen->setEnabled(true);
    E_LeftCode->clear();
    E_LeftCode->setFocus();
}

void TFRavuduDiscountKala::RemoveFocused()
{
    if (MsChosen.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    const QString code = MsChosen.FieldByName(u"K_Code").AsString();
    // Removal goes by code in the master list, since the row's position in the view differs from
    // its position there when a filter or search is active.
    goods_.removeIf([&](const TRavuduRuleGood& g) { return g.kCode == code; });
    ReadLists();
}

// What is removed depends on the applied filter, not on the search. With 10 goods, a filter
// admitting 3 and a search showing 1 of them, 3 are removed and 7 stay.
void TFRavuduDiscountKala::RemoveAll()
{
    if (MsChosen.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    // Without a filter the whole list goes, including goods that the session can't see and that
    // are therefore missing from the grid.
    if (!rightFiltered_) {
        goods_.clear();
    } else {
        // What the right filter admits, the rows its search boxes hide too.
        QStringList admitted;
        for (int i = 0; i < MsChosen.AllRowCount(); ++i)
            admitted << MsChosen.AllRow(i).at(MsChosen.FieldByName(u"K_Code").Index()).toString();
        goods_.removeIf([&](const TRavuduRuleGood& g) { return admitted.contains(g.kCode); });
    }
    ReadLists();
}

void TFRavuduDiscountKala::FilterLeft()
{
    // Applying with the three boxes empty counts as no filter.
    leftFiltered_ = !LeftFilter->Group().isEmpty() || !LeftFilter->Section().isEmpty() || !LeftFilter->Producer().isEmpty();
    ReadLists();
}

void TFRavuduDiscountKala::NoFilterLeft()
{
    LeftFilter->Clear();
    // The left side also drops its code search here, while the right side's counterpart keeps both
    // search texts.
    E_LeftCode->clear();
    leftFiltered_ = false;
    ReadLists();
}

void TFRavuduDiscountKala::FilterRight()
{
    // RemoveAll reads this flag too, to decide whether it may clear the list or must keep the
    // goods outside the filter.
    rightFiltered_ = !RightFilter->Group().isEmpty() || !RightFilter->Section().isEmpty() || !RightFilter->Producer().isEmpty();
    ReadLists();
}

void TFRavuduDiscountKala::NoFilterRight()
{
    RightFilter->Clear();
    rightFiltered_ = false;
    ReadLists();
}

void TFRavuduDiscountKala::Import()
{
    // The spreadsheet import's discount page (the import subsystem's screen, through the
    // registry): it is given the codes the list holds ("DiscountGoods", which it refuses)
    // and gives back on OK the rows it took ("DiscountRows": code, name, kind, amount).
    std::unique_ptr<QWidget> f(CreateRegisteredForm(QStringLiteral("TFImportExcel"), this));
    // Null if the form couldn't be created or isn't a dialog; the import then ends without a
    // message. The pointer above owns the form and deletes it on any way out.
    auto* d = qobject_cast<QDialog*>(f.get());
    if (!d)
        return;
    QStringList held;
    for (const TRavuduRuleGood& g : std::as_const(goods_))
        held << g.kCode;
    d->setProperty("Page", QStringLiteral("Tb_Discount"));
    d->setProperty("DiscountGoods", held);
    if (ui::ExecModal(*d) != QDialog::Accepted)
        return;
    // The rows are read from the dialog's property after it has closed, so the form has to live
    // until the loop is done.
    for (const QVariant& v : d->property("DiscountRows").toList()) {
        const QVariantList row = v.toList();
        // Skips rows with fewer than four values and codes already held. As held grows in the
        // loop, a code that appears twice in the import is taken the first time only.
        if (row.size() < 4 || held.contains(row.at(0).toString()))
            continue;
        // The import gives the kind before the amount, while TRavuduRuleGood wants the amount
        // first, hence index 3 before 2. A row with kind 1 and amount 15 becomes 15 percent; a
        // kind other than 1 is taken as an amount in rials.
        goods_.append({row.at(0).toString(), row.at(1).toString(),
                       Currency::FromString(row.at(3).toString()), row.at(2).toInt() == 1 ? 1 : 0});
        held << row.at(0).toString();
    }
    ReadLists();
}

void TFRavuduDiscountKala::Confirm()
{
    if (MsChosen.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي ثبت وجود ندارد."));
        G_Kala->setFocus();
        return;
    }
    // Nothing is copied back, because the changes were made in the editor's list all along.
    accept();
}

void TFRavuduDiscountKala::Cancel()
{
    // The editor keeps its list as it was when the picker opened.
    goods_ = before_;
    QDialog::reject();
}

// Serves the four search boxes. Enter leads into the grid of the same side, and Up and Down move
// between name and code.
bool TFRavuduDiscountKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        auto* box = qobject_cast<QLineEdit*>(o);
        // Delete empties the whole box instead of removing one character, which brings the rows
        // hidden by it back through textChanged.
        if (box && k == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == E_LeftName && (enter || k == Qt::Key_Down)) {
            (enter ? static_cast<QWidget*>(G_Kala) : E_LeftCode)->setFocus();
            return true;
        }
        if (o == E_RightName && enter) {
            G_Chosen->setFocus();
            return true;
        }
        if ((o == E_LeftCode || o == E_RightCode) && (enter || k == Qt::Key_Down)) {
            (o == E_LeftCode ? G_Kala : G_Chosen)->setFocus();
            return true;
        }
        if ((o == E_LeftCode || o == E_RightCode) && k == Qt::Key_Up) {
            (o == E_LeftCode ? E_LeftName : E_RightName)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFRavuduDiscountKala::keyPressEvent(QKeyEvent* e)
{
    // Handled here so that Escape restores the list through Cancel before the dialog closes. This
    // also holds while the amount panel is open: the whole picker is cancelled, not just the
    // panel.
    if (e->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        Confirm();
        return;
    }
    // Enter confirms the amount while the panel is open. A search box with the focus uses up the
    // key in eventFilter, so it doesn't get this far from there.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && P_Amount->isVisible()) {
        ConfirmAmount();
        return;
    }
    QDialog::keyPressEvent(e);
}
