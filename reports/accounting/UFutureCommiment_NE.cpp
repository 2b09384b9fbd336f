/*
 * Collects one commitment in a dialog and turns it into a parameter list for the caller's stored
 * procedure. The caller starts from the constructor's defaults, SetParty or FillFrom, shows the
 * dialog and, after mrOk, reads Values. showEvent rereads the types at each showing but puts the
 * chosen key back, so the boxes can be filled before the dialog is shown. The OK button, Ctrl+S
 * and Enter on the description all run Confirm, so mrOk means that its checks have passed.
 */
#include "reports/accounting/UFutureCommiment_NE.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UDefined_Value.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

TFFutureCommiment_NE::TFFutureCommiment_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FFutureCommiment_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح تعهدات"));
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    CX_Date = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "CX_Date");
    BE_GCode = ui::Named(new QLineEdit(this), "BE_GCode");
    // The code comes from PickParty or SetParty, not from typing. The name box stays editable, so
    // a party without a code can be entered by name alone.
    BE_GCode->setReadOnly(true);
    BE_GCode->setLayoutDirection(Qt::LeftToRight);
    B_Pick = ui::Named(new QToolButton(this), "B_Pick");
    B_Pick->setText(QStringLiteral("+"));
    Cx_GName = ui::Named(new QLineEdit(this), "Cx_GName");
    Cx_GName->setMaxLength(60);
    auto* kind = new QGroupBox(QStringLiteral(" ماهييت تعهد "), this);
    auto* kl = new QHBoxLayout(kind);
    Rz_TU = ui::Named(new QRadioButton(QStringLiteral("تعهد شخص به ما"), kind), "Rz_TU");
    RZ_TO = ui::Named(new QRadioButton(QStringLiteral("تعهد ما به شخص"), kind), "RZ_TO");
    // One direction is checked from the start, and the two buttons exclude each other because they
    // share the parent kind; Kind() therefore needs no "none chosen" case.
    Rz_TU->setChecked(true);
    kl->addWidget(Rz_TU);
    kl->addWidget(RZ_TO);
    Cx_RunDate = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::AfterCentury), "Cx_RunDate");
    Cx_RunDate->setText(QStringLiteral("14  /  /  "));
    L_Kind = ui::Named(new ui::LookupBox(this), "L_Kind");
    L_Kind->SetClearable(true);
    B_NewKind = ui::Named(new QPushButton(QStringLiteral("( Insert )"), this), "B_NewKind");
    B_NewKind->setFocusPolicy(Qt::NoFocus);
    Cx_Price = ui::Named(new ui::CurrencyEdit(this), "Cx_Price");
    Cx_Price->SetDecimals(0);
    Cx_Desc = ui::Named(new QLineEdit(this), "Cx_Desc");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), this), "B_Cancel");
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this), "B_Ok");
    // With autoDefault on, QDialog could let Enter press one of these two, while here Enter is
    // meant to move through the boxes in eventFilter.
    for (QPushButton* b : {B_Cancel, B_Ok})
        b->setAutoDefault(false);
    int row = 0;
    // Adds one grid line and advances row, which is captured by reference; the direction group and
    // the button bar below use the same counter, so the order of the calls is the order on screen.
    auto line = [&](const char* caption, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(w, row, 1);
        if (extra)
            g->addWidget(extra, row, 2);
        ++row;
    };
    line("تاريخ ثبت :", CX_Date);
    line("کد طرف حساب :", BE_GCode, B_Pick);
    line("نام طرف حساب :", Cx_GName);
    g->addWidget(kind, row++, 0, 1, 3);
    line("تاريخ اجرا :", Cx_RunDate);
    line("نوع تعهد :", L_Kind, B_NewKind);
    line("مبلغ تعهد :", Cx_Price);
    line("شــــرح :", Cx_Desc);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    g->addLayout(buttons, row, 0, 1, 3);
    g->setColumnStretch(1, 1);

    // The query is only prepared here. It is opened by showEvent, or earlier by FillFrom when an
    // existing row is loaded.
    MsKind.SetConnection(&FDM1->MSConnection1);
    MsKind.SetSQL(QStringLiteral("SELECT ID, Note FROM dbo.Defined_Value WHERE Kind = 15 ORDER BY Num, Note"));
    L_Kind->SetListSource(&MsKind, QStringLiteral("ID"), QStringLiteral("Note"), {{QStringLiteral("Note"), QStringLiteral("نوع تعهد")}});

    for (QWidget* w : std::initializer_list<QWidget*>{CX_Date, BE_GCode, Cx_GName, Rz_TU, RZ_TO, Cx_RunDate, L_Kind, Cx_Price, Cx_Desc})
        w->installEventFilter(this);
    connect(B_Pick, &QToolButton::clicked, this, &TFFutureCommiment_NE::PickParty);
    connect(B_NewKind, &QPushButton::clicked, this, &TFFutureCommiment_NE::NewType);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(B_Ok, &QPushButton::clicked, this, &TFFutureCommiment_NE::Confirm);
    CX_Date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    resize(460, 360);
}

void TFFutureCommiment_NE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TryDatabase(objectName(), {}, [this] {
        // Closing and reopening the query brings in types added since the last showing. The key is
        // remembered first and set again after the reload, so the type chosen by FillFrom
        // survives.
        const QVariant kept = L_Kind->KeyValue();
        MsKind.Close();
        MsKind.Open();
        L_Kind->Reload();
        if (kept.isValid())
            L_Kind->SetKeyValue(kept);
    });
    CX_Date->setFocus();
}

// Disabled boxes keep their text, so Values still returns a locked party's code and name. Calling
// this with lock false enables the three boxes again.
void TFFutureCommiment_NE::SetParty(const QString& code, const QString& name, bool lock)
{
    BE_GCode->setText(code.trimmed());
    Cx_GName->setText(name.trimmed());
    BE_GCode->setEnabled(!lock);
    B_Pick->setEnabled(!lock);
    Cx_GName->setEnabled(!lock);
}

QString TFFutureCommiment_NE::Kind() const { return RZ_TO->isChecked() ? QStringLiteral("TO") : QStringLiteral("TU"); }

// The box can be cleared, so HasChoice decides whether there is a key to read; the invalid
// QVariant stands for no type.
QVariant TFFutureCommiment_NE::TypeId() const { return L_Kind->HasChoice() ? L_Kind->KeyValue() : QVariant(); }

void TFFutureCommiment_NE::PickParty()
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.kindIndex = 2;
    o.accountsVisible = o.personnelVisible = false;
    const auto th = SelectTarafHesab(this, o);
    // Closing the picker without an answer leaves the party as it was, whereas the SK_NonSelected
    // answer below clears both code and name.
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(QStringLiteral("لطفا") + u'"' + QStringLiteral(" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"));
        BE_GCode->clear();
        Cx_GName->clear();
        return;
    }
    BE_GCode->setText(th->TH_Code);
    Cx_GName->setText(th->TH_Name);
}

void TFFutureCommiment_NE::NewType()
{
    TFDefined_Value dlg(this);
    dlg.Defined_Value_Type = DFT_FutureCommiment;
    dlg.cxTextEdit1->setText(L_Kind->currentText());
    if (dlg.ShowModal() != mrOk)
        return;
    // Taken from the dialog's current row while dlg still exists; 0 stands for a closed or empty
    // dataset.
    const int id = dlg.MsDefValue.Active() && !dlg.MsDefValue.IsEmpty() ? dlg.MsDefValue.FieldByName(u"ID").AsInteger() : 0;
    TryDatabase(objectName(), {}, [this] {
        MsKind.Close();
        MsKind.Open();
        L_Kind->Reload();
    });
    // Selected after the reload, because the new type is not in the list before it. With id 0 no
    // key is set.
    if (id > 0)
        L_Kind->SetKeyValue(id);
}

// Checks from top to bottom and stops at the first failure, with a message and the focus on the
// box concerned, the dialog staying open. A name made of spaces counts as empty. Code, type,
// amount and description are not checked, and Values has a substitute for each when it is empty.
void TFFutureCommiment_NE::Confirm()
{
    if (!IsValidFarsiDate(CX_Date->text().trimmed())) {
        ShowMsg(kMsgCommimentBadDate);
        CX_Date->setFocus();
        return;
    }
    if (Cx_GName->text().trimmed().isEmpty()) {
        ShowMsg(kMsgCommimentNoName);
        Cx_GName->setFocus();
        return;
    }
    if (!IsValidFarsiDate(Cx_RunDate->text().trimmed())) {
        ShowMsg(kMsgCommimentBadDate);
        Cx_RunDate->setFocus();
        return;
    }
    done(mrOk);
}

void TFFutureCommiment_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Ends with mrCancel like the cancel button, instead of through QDialog's own handling of
        // Esc.
        done(mrCancel);
        return;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_S) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFFutureCommiment_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // Only the plus of the numeric keypad opens the picker. A locked party cannot be changed this
    // way, since a disabled box receives no key presses.
    if (o == BE_GCode && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        PickParty();
        return true;
    }
    if (o == L_Kind && k->key() == Qt::Key_F2) {
        NewType();
        return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return QDialog::eventFilter(o, e);
    // Enter goes from registration date to code, name, checked direction button, execution date,
    // type, amount and description, where it confirms. With the party locked, it jumps from the
    // registration date straight to the direction, because a disabled box cannot take the focus.
    QWidget* next = nullptr;
    if (o == CX_Date)
        next = BE_GCode->isEnabled() ? static_cast<QWidget*>(BE_GCode) : static_cast<QWidget*>(Rz_TU->isChecked() ? Rz_TU : RZ_TO);
    else if (o == BE_GCode)
        next = Cx_GName;
    else if (o == Cx_GName)
        next = Rz_TU->isChecked() ? Rz_TU : RZ_TO;
    else if (o == Rz_TU || o == RZ_TO)
        next = Cx_RunDate;
    else if (o == Cx_RunDate)
        next = L_Kind;
    else if (o == L_Kind)
        next = Cx_Price;
    else if (o == Cx_Price)
        next = Cx_Desc;
    else if (o == Cx_Desc) {
        Confirm();
        return true;
    }
    if (next) {
        next->setFocus();
        // The list opens on arrival, so a type can be picked without a further key.
        if (next == L_Kind)
            L_Kind->DropDown();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFFutureCommiment_NE::FillFrom(const db::DataSet& row, bool lock)
{
    auto text = [&row](const char16_t* f) { return row.FieldByName(QStringView(f)).AsString().trimmed(); };
    CX_Date->SetDate(text(u"FC_RagDate"));
    SetParty(text(u"FC_GCode"), text(u"FC_GName"), lock);
    Cx_RunDate->SetDate(text(u"CommimentDate"));
    Cx_Price->SetValue(row.FieldByName(u"CommimentPrice").AsCurrency());
    Cx_Desc->setText(text(u"CommimentDesc"));
    (text(u"CommimentKind") == u"TO" ? RZ_TO : Rz_TU)->setChecked(true);
    // The direction set just above is RZ_TO for exactly "TO"; an empty or different value falls to
    // Rz_TU. The type waits until the list is loaded, and a null type sets no key.
    const QVariant type = row.FieldByName(u"CommimentType_DefValue").Value();
    TryDatabase(objectName(), {}, [&] {
        MsKind.Open();
        L_Kind->Reload();
    });
    if (!type.isNull())
        L_Kind->SetKeyValue(type);
}

// The list is positional: a value added or moved here must be moved in the procedures' parameters
// as well. An empty code or description becomes NULL, while an empty amount becomes zero. The
// amount travels as text, which avoids a detour through a floating-point number.
QVariantList TFFutureCommiment_NE::Values() const
{
    const QString code = BE_GCode->text().trimmed(), desc = Cx_Desc->text().trimmed();
    return {CX_Date->text().trimmed(), code.isEmpty() ? QVariant() : QVariant(code), Cx_GName->text().trimmed(), Kind(), TypeId(),
            desc.isEmpty() ? QVariant() : QVariant(desc), Cx_RunDate->text().trimmed(),
            Cx_Price->TryValue().value_or(Currency()).ToString()};
}
