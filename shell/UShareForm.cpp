// The frame of the shared dialog: pages, keyboard, the close check, the calling contract,
// the voucher-number rule and the voucher pages.

#include "shell/UShareForm.h"
#include "core/UMasterLookups.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"

#include "core/UVoucherPages.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "shell/UAccess.h"
#include "shell/UDefined_Value.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include "core/UDocumentIssue.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------
// The voucher-number rule.

QString SanadNumberProblem(const QString& text, qint64 lowest)
{
    // The result is the message to show; an empty QString means the number is accepted. With
    // lowest = 1, "57" passes, "0" and "2147483601" give kMsgSanadRange, and blank text gives
    // kMsgSanadEmpty. Spaces at either end do not count.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return kMsgSanadEmpty;
    if (!IsNumericText(t))
        return kMsgSanadNotNumeric;
    bool whole = false;
    // toLongLong rather than toInt, so that a number too large for 32 bits still parses and gets
    // the range message. The upper limit of 2147483600 lies below the 32-bit maximum of
    // 2147483647, so an accepted number can later be read with toInt without loss.
    const qint64 n = t.toLongLong(&whole);
    if (whole)
        return (n < lowest || n > 2147483600) ? kMsgSanadRange : QString();
    // A fraction, a misplaced "-" or a number beyond 64 bits: out of range when its value
    // is, otherwise no voucher number.
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && (d < double(lowest) || d > 2147483600.0) ? kMsgSanadRange : kMsgSanadNotNumeric;
}

// ---------------------------------------------------------------------------------------
// The frame.

TFShareForm::TFShareForm(QWidget* owner) : QDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FShareForm"));
    setLayoutDirection(Qt::RightToLeft);
    // The form's queries share the data module's connection. Without a data module they get null,
    // and the form can still be built, but pages that read the server when shown need the
    // connection.
    for (db::Query* q : {&MsData, &MSRegion, &MSMarkazeHazineh})
        q->SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MSRep.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    lookups::Regions(MSRegion);
    MSRep.SetStoredProcName(QStringLiteral("usp_RepFactor"));
    MSMarkazeHazineh.SetSQL(QStringLiteral("select ExC_Code,ExC_Name from dbo.ExpenseCenter order by ExC_Code"));

    auto* root = new QVBoxLayout(this);
    cxPageControl1 = new QStackedWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    root->addWidget(cxPageControl1);

    // Pages in their fixed order (the keyboard dispatch uses the numbers).
    Tb_Sandogh = addPage(QStringLiteral("Tb_Sandogh"));
    Tb_Hazineh = addPage(QStringLiteral("Tb_Hazineh"));
    Tb_Daramad = addPage(QStringLiteral("Tb_Daramad"));
    Tb_Unit = addPage(QStringLiteral("Tb_Unit"));
    Tb_GroupS = addPage(QStringLiteral("Tb_GroupS"));
    Tb_GetSanadNumber = addPage(QStringLiteral("Tb_GetSanadNumber"));
    Tb_NewSanadNU = addPage(QStringLiteral("Tb_NewSanadNU"));
    Tb_NewSanadNuForGhate = addPage(QStringLiteral("Tb_NewSanadNuForGhate"));
    Tb_CopySanad = addPage(QStringLiteral("Tb_CopySanad"));
    Tb_GuyRegion_NE = addPage(QStringLiteral("Tb_GuyRegion_NE"));
    Tb_ResidPrintFactor = addPage(QStringLiteral("Tb_ResidPrintFactor"));
    Tb_SanadDesc = addPage(QStringLiteral("Tb_SanadDesc"));
    Tb_EditPayrollAgent = addPage(QStringLiteral("Tb_EditPayrollAgent"));
    Tb_DataOfFormula = addPage(QStringLiteral("Tb_DataOfFormula"));
    Tb_SearchFactor = addPage(QStringLiteral("Tb_SearchFactor"));
    Tb_PayInsurance = addPage(QStringLiteral("Tb_PayInsurance"));
    Tb_CreditVajh = addPage(QStringLiteral("Tb_CreditVajh"));
    Tb_SelectBrFactor = addPage(QStringLiteral("Tb_SelectBrFactor"));
    Tb_SelectDraftKind = addPage(QStringLiteral("Tb_SelectDraftKind"));
    Tb_ChooseExpenseCenter = addPage(QStringLiteral("Tb_ChooseExpenseCenter"));

    buildVoucherPages();
    buildMasterPages();
    buildInvoicePages();

    // No button is the dialog's default: Enter is the pages' own.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // This has to come after the page builders: findChildren sees a button only once a page's
        // layout has made it a child of the dialog. A QPushButton in a QDialog is auto-default
        // unless told otherwise, and would then react to Enter pressed in a field.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

TFShareForm::~TFShareForm() = default;

// Appends the page to the stack, which takes ownership. The index it gets is the one PageNo()
// returns, so moving or inserting an addPage call renumbers the pages after it.
QWidget* TFShareForm::addPage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    cxPageControl1->addWidget(page);
    return page;
}

QPushButton* TFShareForm::confirmButton(const QString& caption, int result)
{
    // The click is not connected here: the page's builder connects it to a handler that checks the
    // input and only then ends the dialog. The button has no parent until a layout takes it in.
    auto* b = new QPushButton(caption);
    ui::SetButtonResult(*b, result);
    return b;
}

QLineEdit* TFShareForm::textField(const QString& name, int maxLength, bool readOnly)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    // A maxLength of 0 or less keeps QLineEdit's own limit; setMaxLength(0) would let nothing be
    // typed.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QHBoxLayout* TFShareForm::buttonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    // A page with a confirm button alone passes null for cancel.
    if (cancel)
        row->addWidget(cancel);
    return row;
}

QPushButton* TFShareForm::cancelButton(const QString& caption)
{
    auto* b = new QPushButton(caption.isEmpty() ? QStringLiteral("انصراف") : caption);
    ui::SetButtonResult(*b, mrCancel);
    // Cancel ends the dialog at once with mrCancel. It does not go through FormCloseQuery as
    // Escape does, so typed text is dropped without a question.
    connect(b, &QPushButton::clicked, this, [this] { done(mrCancel); });
    return b;
}

void TFShareForm::onKey(QWidget* w, int key, std::function<void()> action)
{
    // One action per widget and key: a second registration for the same pair replaces the first.
    // eventFilter looks the pair up. Installing the same filter twice on a widget is harmless, as
    // Qt keeps a single entry, so onEnter can call this twice.
    keys_.insert({w, key}, std::move(action));
    w->installEventFilter(this);
}

void TFShareForm::onEnter(QWidget* w, std::function<void()> action)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both must be
    // registered for them to act alike. The first call copies the action, the second may move it.
    onKey(w, Qt::Key_Return, action);
    onKey(w, Qt::Key_Enter, std::move(action));
}

QLineEdit* TFShareForm::dateField(const QString& name)
{
    auto* e = new ui::SolarDateEdit(nullptr, ui::SolarDateEdit::Entry::MonthAndDay);
    e->setObjectName(name);
    // The filter is needed for the focus-out check in eventFilter, even for a date field that
    // never gets a key action.
    e->installEventFilter(this);
    return e;
}

QLineEdit* TFShareForm::digitsField(QWidget* parent, int maxLength) { return new ui::DigitEdit(parent, maxLength); }

int TFShareForm::ShowModal() { return ui::ExecModal(*this); }

void TFShareForm::setVisible(bool visible)
{
    // Only on the change from hidden to shown. A stacked widget takes its size from all its pages,
    // so pages set to Ignored no longer stretch a small page to the size of the largest. The
    // caller must therefore choose the current page before showing the form.
    if (visible && !isVisible()) {
        // The pages not shown take no room; the caller's caption shows whole in the title bar.
        for (int i = 0; i < cxPageControl1->count(); ++i) {
            QWidget* page = cxPageControl1->widget(i);
            const auto policy = page == cxPageControl1->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            page->setSizePolicy(policy, policy);
        }
        ui::FitTitle(*this);
    }
    QDialog::setVisible(visible);
}

int TFShareForm::PageNo() const { return cxPageControl1->currentIndex(); }

void TFShareForm::refuse(const QString& message, QWidget* field)
{
    // The message comes first and the focus after it, so the cursor is in the field when the
    // message box has closed. In a line edit the text is selected, and typing replaces it. With a
    // null field only the message is shown.
    ShowMsg(message);
    if (field) {
        field->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
    }
}

bool TFShareForm::checkSanadNumber(QLineEdit* field, qint64 lowest)
{
    // True when the number is accepted. Otherwise the user has already been told and the field has
    // the focus, so the caller just returns.
    const QString problem = SanadNumberProblem(field->text(), lowest);
    if (problem.isEmpty())
        return true;
    refuse(problem, field);
    return false;
}

void TFShareForm::confirmAsk(const QString& question)
{
    // The last step of a confirm handler, after all its checks. Any answer but Yes leaves the page
    // open with its entries untouched.
    if (AskMsg(question, mtConfirmation, {mbYes, mbNo}) == mrYes)
        done(mrOk);
}

bool TFShareForm::FormCloseQuery()
{
    // Only the five pages with a name field ask before closing, and only when that field holds
    // more than spaces. On every other page main stays null and the form may close at once.
    QLineEdit* main = nullptr;
    QWidget* page = cxPageControl1->currentWidget();
    if (page == Tb_Sandogh)
        main = NAME_SANDOGH;
    else if (page == Tb_Hazineh)
        main = NAME_HAZINEH;
    else if (page == Tb_Daramad)
        main = NAME_DARAMAD;
    else if (page == Tb_Unit)
        main = NAME_UNIT;
    else if (page == Tb_GroupS)
        main = Name_GroupS;
    if (!main || main->text().trimmed().isEmpty())
        return true;
    return AskMsg(kAskLeave, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TFShareForm::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    QWidget* page = cxPageControl1->currentWidget();
    // Handled here and never passed on, because QDialog would reject the dialog without asking.
    // Callers get mrAbort for Escape and mrCancel for the Cancel button.
    if (key == Qt::Key_Escape) {
        if (FormCloseQuery())
            done(mrAbort);
        return;
    }
    if (ctrl && key == Qt::Key_S) {
        // Only these pages confirm with Ctrl+S.
        const QList<std::pair<QWidget*, void (TFShareForm::*)()>> confirms{
            {Tb_Sandogh, &TFShareForm::B_SandoghOkClick},        {Tb_Hazineh, &TFShareForm::B_HazinehOkClick},
            {Tb_Daramad, &TFShareForm::B_DaramadOkClick},        {Tb_Unit, &TFShareForm::B_UnitOkClick},
            {Tb_GroupS, &TFShareForm::B_GroupSOkClick},
            {Tb_GetSanadNumber, &TFShareForm::B_GetSanadOkClick}, {Tb_NewSanadNU, &TFShareForm::B_NewSanadOkClick},
            {Tb_NewSanadNuForGhate, &TFShareForm::B_GhateOkClick}, {Tb_CopySanad, &TFShareForm::B_CopySanadOkClick},
            {Tb_GuyRegion_NE, &TFShareForm::B_RegionOkClick},    {Tb_DataOfFormula, &TFShareForm::B_FormulaOkClick},
            {Tb_ChooseExpenseCenter, &TFShareForm::B_ExpenseCenterOkClick}};
        // page was read before any handler ran, so at most one entry matches. On a page not in the
        // table Ctrl+S does nothing, and the key is still used up.
        for (const auto& [p, handler] : confirms)
            if (p == page)
                (this->*handler)();
        return;
    }
    if (ctrl && key == Qt::Key_P) {
        if (page == Tb_PayInsurance)
            B_PayInsuranceClick();
        return;
    }
    if (ctrl && key == Qt::Key_F3 && page == Tb_GetSanadNumber) {
        B_SelectOpenSanadClick();
        return;
    }
    // F2 works only while the choice of an existing voucher is selected, the same state in which
    // Rz_NewSanadClick enables the list button.
    if (key == Qt::Key_F2 && !ctrl && page == Tb_NewSanadNuForGhate && Rz_GheireGhate->isChecked()) {
        B_SelectGhateClick();
        return;
    }
    // Reached only by an Enter that no field has claimed: a key with an onEnter action is taken in
    // eventFilter and does not arrive here.
    if (ui::EnterPressesFocusedButton(e, this))
        return;
    QDialog::keyPressEvent(e);
}

bool TFShareForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl and Alt combinations are left alone so that shortcuts such as Ctrl+S reach
        // keyPressEvent. The keypad flag is not tested, so the keypad's Enter finds its action.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto it = keys_.find({o, k->key()});
            if (it != keys_.end()) {
                auto action = it.value();  // the action may change the map
                action();
                // True stops the event: neither the field nor the dialog sees the key, so one
                // Enter cannot both move the focus and press a button.
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Only a real move to another field counts as leaving. Losing the focus to another window,
        // a message box or a popup list has a different reason and starts no check.
        // OtherFocusReason is included because the Enter actions move on with setFocus(), which
        // reports that reason.
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        // The visibility test keeps the checks from running while the dialog is being hidden.
        if (byUser && isVisible()) {
            if (o == edtSgDataSanad)
                QTimer::singleShot(0, this, [this] { edtSgDataSanadExit(); });
            else if (o == LookupMissSanad)
                LookupMissSanadExit();
            else if (o == CxNewSanadNumber)
                CxNewSanadNumberExit();
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFShareForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Preparing the page again then would overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
}

void TFShareForm::FormShow()
{
    QWidget* page = cxPageControl1->currentWidget();
    // Each of the three functions compares the page with its own and ignores the others, so all
    // can be called in turn.
    prepareVoucherPage(page);
    prepareMasterPage(page);
    prepareInvoicePage(page);
}

// ---------------------------------------------------------------------------------------
// The voucher pages: 7, 8, 11, 14, 18.

void TFShareForm::buildVoucherPages()
{
    // 7 Tb_GetSanadNumber
    {
        auto* l = new QVBoxLayout(Tb_GetSanadNumber);
        l->addWidget(new QLabel(QStringLiteral("ورود شماره سند حسابداري جهت درج آرتيکل هاي مربوطه")));
        CxNuSanad = digitsField(Tb_GetSanadNumber);
        CxNuSanad->setObjectName(QStringLiteral("CxNuSanad"));
        l->addWidget(CxNuSanad);
        B_SelectOpenSanad = new QPushButton(QStringLiteral("انتخاب از ليست اسناد غير قطعي  Ctrl+F3"));
        l->addWidget(B_SelectOpenSanad);
        B_GetSanadOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_GetSanadCancel = cancelButton();
        l->addLayout(buttonRow(B_GetSanadOk, B_GetSanadCancel));
        connect(B_SelectOpenSanad, &QPushButton::clicked, this, &TFShareForm::B_SelectOpenSanadClick);
        connect(B_GetSanadOk, &QPushButton::clicked, this, &TFShareForm::B_GetSanadOkClick);
        // Enter confirms a typed number and opens the list when there is none; see CxNuSanadEnter.
        onEnter(CxNuSanad, [this] { CxNuSanadEnter(); });
    }
    // 8 Tb_NewSanadNU
    {
        auto* f = new QFormLayout(Tb_NewSanadNU);
        L_LastSanad = new QLabel(QStringLiteral("0"));
        L_LastSanad->setObjectName(QStringLiteral("L_LastSanad"));
        f->addRow(QStringLiteral("شماره آخرين سند موجود در سيستم :"), L_LastSanad);
        CxNewSanadNumber = digitsField(Tb_NewSanadNU, 12);
        CxNewSanadNumber->setObjectName(QStringLiteral("CxNewSanadNumber"));
        CxNewSanadNumber->installEventFilter(this);
        f->addRow(QStringLiteral("شماره سند جديد :"), CxNewSanadNumber);
        LookupMissSanad = new QComboBox;
        LookupMissSanad->setObjectName(QStringLiteral("LookupMissSanad"));
        LookupMissSanad->setLayoutDirection(Qt::LeftToRight);
        // This box has no Enter action, so the filter is installed directly; without it
        // eventFilter would not see the user leave the box and the chosen number would not be
        // taken over.
        LookupMissSanad->installEventFilter(this);
        f->addRow(QStringLiteral("مشاهده ليست شماره هاي از قلم افتاده :"), LookupMissSanad);
        edtSgDataSanad = dateField(QStringLiteral("edtSgDataSanad"));
        f->addRow(QStringLiteral("تاریخ پيشنهادي سند جديد :"), edtSgDataSanad);
        B_NewSanadOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_NewSanadCancel = cancelButton();
        f->addRow(buttonRow(B_NewSanadOk, B_NewSanadCancel));
        connect(B_NewSanadOk, &QPushButton::clicked, this, &TFShareForm::B_NewSanadOkClick);
        // Moving the focus by setFocus() also runs CxNewSanadNumberExit, through the focus-out
        // branch of eventFilter.
        onEnter(CxNewSanadNumber, [this] { edtSgDataSanad->setFocus(); });
        onEnter(edtSgDataSanad, [this] { B_NewSanadOkClick(); });
    }
    // 11 Tb_NewSanadNuForGhate
    {
        auto* l = new QVBoxLayout(Tb_NewSanadNuForGhate);
        Rz_NewSanad = new QRadioButton(QStringLiteral("ايجاد سند حسابداري جديد در صورتي كه موجود نباشد"));
        Rz_GheireGhate = new QRadioButton(QStringLiteral("انتخاب از اسناد غير قطعي"));
        auto* group = new QButtonGroup(Tb_NewSanadNuForGhate);
        group->addButton(Rz_NewSanad);
        group->addButton(Rz_GheireGhate);
        Rz_NewSanad->setChecked(true);
        CX_NewSanadForGhate = digitsField(Tb_NewSanadNuForGhate);
        CX_NewSanadForGhate->setObjectName(QStringLiteral("CX_NewSanadForGhate"));
        CXNUGGhate = new QLineEdit;
        CXNUGGhate->setObjectName(QStringLiteral("CXNUGGhate"));
        // Read-only: the number of an existing voucher comes from the list, not from typing.
        CXNUGGhate->setReadOnly(true);
        CXNUGGhate->setLayoutDirection(Qt::LeftToRight);
        B_SelectGhate = new QPushButton(QStringLiteral("انتخاب از ليست اسناد غير قطعي  F2"));
        l->addWidget(Rz_NewSanad);
        l->addWidget(CX_NewSanadForGhate);
        l->addWidget(Rz_GheireGhate);
        auto* pick = new QHBoxLayout;
        pick->addWidget(CXNUGGhate);
        pick->addWidget(B_SelectGhate);
        l->addLayout(pick);
        B_GhateOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_GhateCancel = cancelButton();
        l->addLayout(buttonRow(B_GhateOk, B_GhateCancel));
        connect(Rz_NewSanad, &QRadioButton::toggled, this, [this] { Rz_NewSanadClick(); });
        connect(B_SelectGhate, &QPushButton::clicked, this, &TFShareForm::B_SelectGhateClick);
        connect(B_GhateOk, &QPushButton::clicked, this, &TFShareForm::B_GhateOkClick);
        // Enter on a radio button would not select it by itself, so the action checks it first,
        // which also enables the list button, and then opens the list.
        onEnter(Rz_GheireGhate, [this] {
            Rz_GheireGhate->setChecked(true);
            B_SelectGhateClick();
        });
        onEnter(Rz_NewSanad, [this] { CX_NewSanadForGhate->setFocus(); });
        // The page has no date: Enter in the number goes to the confirm button.
        onEnter(CX_NewSanadForGhate, [this] { B_GhateOk->setFocus(); });
        // Rz_NewSanad was checked before its toggled signal was connected, so the fields are put
        // into their first state by hand.
        Rz_NewSanadClick();
    }
    // 14 Tb_CopySanad
    {
        auto* f = new QFormLayout(Tb_CopySanad);
        Cx_SSanad = digitsField(Tb_CopySanad);
        Cx_SSanad->setObjectName(QStringLiteral("Cx_SSanad"));
        Cx_DSanad = digitsField(Tb_CopySanad);
        Cx_DSanad->setObjectName(QStringLiteral("Cx_DSanad"));
        B_SelectSSanad = new QPushButton(QStringLiteral("انتخاب از ليست اسناد   غير قطعي "));
        B_SelectDSanad = new QPushButton(QStringLiteral("انتخاب از ليست اسناد   غير قطعي "));
        auto* s = new QHBoxLayout;
        s->addWidget(Cx_SSanad);
        s->addWidget(B_SelectSSanad);
        f->addRow(QStringLiteral("شماره سند مبدا:"), s);
        auto* d = new QHBoxLayout;
        d->addWidget(Cx_DSanad);
        d->addWidget(B_SelectDSanad);
        f->addRow(QStringLiteral("شماره سند مقصد:"), d);
        Rz_SelectData = new ui::RadioGroup(QStringLiteral(" انتخاب داده براي کپي "),
                                        {QStringLiteral("همه داده ها    "), QStringLiteral("داده هاي اتوماتيک "),
                                         QStringLiteral("داده هاي دستي")});
        Rz_SelectData->SetItemIndex(0);
        f->addRow(Rz_SelectData);
        Rz_CreateSanad = new QCheckBox(QStringLiteral("ايجاد سند مقصد در صورت عدم وجود"));
        Rz_CreateSanad->setChecked(true);
        f->addRow(Rz_CreateSanad);
        B_CopySanadOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_CopySanadCancel = cancelButton();
        f->addRow(buttonRow(B_CopySanadOk, B_CopySanadCancel));
        auto pick = [this](QLineEdit* target) {
            // Copying always chooses from the first kind of vouchers, whatever kind the form was
            // set to before.
            SanadKind = 1;
            target->setText(SelectOpenSanad());
        };
        // pick is captured by value, since the local variable is gone by the time the button is
        // clicked.
        connect(B_SelectSSanad, &QPushButton::clicked, this, [this, pick] { pick(Cx_SSanad); });
        connect(B_SelectDSanad, &QPushButton::clicked, this, [this, pick] { pick(Cx_DSanad); });
        connect(B_CopySanadOk, &QPushButton::clicked, this, &TFShareForm::B_CopySanadOkClick);
        onEnter(Cx_SSanad, [this] { Cx_DSanad->setFocus(); });
        onEnter(Cx_DSanad, [this] { Rz_CreateSanad->setFocus(); });
        onEnter(Rz_CreateSanad, [this] { B_CopySanadOk->setFocus(); });
    }
    // 18 Tb_SanadDesc
    {
        auto* f = new QFormLayout(Tb_SanadDesc);
        cxTextEdit5 = new QLineEdit;
        cxTextEdit5->setObjectName(QStringLiteral("cxTextEdit5"));
        CxSanadDesc = new QPlainTextEdit;
        CxSanadDesc->setObjectName(QStringLiteral("CxSanadDesc"));
        f->addRow(QStringLiteral("نام تنظيم کننده سند :"), cxTextEdit5);
        f->addRow(QStringLiteral("توضيحات سند :"), CxSanadDesc);
        B_SanadDescOk = confirmButton(QStringLiteral("تأييد"));
        B_SanadDescCancel = cancelButton();
        f->addRow(buttonRow(B_SanadDescOk, B_SanadDescCancel));
        connect(B_SanadDescOk, &QPushButton::clicked, this, &TFShareForm::B_SanadDescOkClick);
        // CxSanadDesc gets no Enter action, because Enter starts a new line in the note.
        onEnter(cxTextEdit5, [this] { CxSanadDesc->setFocus(); });
    }
}

void TFShareForm::prepareVoucherPage(QWidget* page)
{
    // Server values are read here, when the form is shown, not when it is built, so that the
    // proposed number is current. Texts set by the caller on the two number pages are overwritten;
    // on the other voucher pages only the focus moves.
    if (page == Tb_GetSanadNumber) {
        CxNuSanad->setFocus();
    } else if (page == Tb_NewSanadNU) {
        // A null result reads as 0. With a last number of 57 the page proposes 58; with 0 it
        // proposes 1.
        const qint64 last = FunctionValue(*MsData.GetConnection(), QStringLiteral("LastVoucherNumber"), {{"VoucherSet", 1}})
                                .toLongLong();
        L_LastSanad->setText(QString::number(last));
        CxNewSanadNumber->setText(QString::number(last + 1));
        LookupMissSanad->clear();
        db::StoredProc missing(MsData.GetConnection());
        missing.SetStoredProcName(QStringLiteral("FindMissSanad"));
        missing.Open();
        for (missing.First(); !missing.Eof(); missing.Next())
            LookupMissSanad->addItem(missing.FieldByName(u"tid").AsString());
        LookupMissSanad->setEnabled(LookupMissSanad->count() > 0);
        // Filling an empty combo box selects its first item. Without this reset, merely tabbing
        // through the box would make LookupMissSanadExit replace the proposed number with the
        // first missing one.
        LookupMissSanad->setCurrentIndex(-1);
        CxNewSanadNumber->setFocus();
    } else if (page == Tb_NewSanadNuForGhate) {
        // The last number is looked up in the set that SanadKind names, so the caller must set
        // SanadKind before showing the form.
        const qint64 last = FunctionValue(*MsData.GetConnection(), QStringLiteral("LastVoucherNumber"),
                                          {{"VoucherSet", SanadKind == 1 ? 1 : 2}})
                                .toLongLong();
        CX_NewSanadForGhate->setText(QString::number(last + 1));
        Rz_NewSanadClick();
        CX_NewSanadForGhate->setFocus();
    } else if (page == Tb_CopySanad) {
        Cx_SSanad->setFocus();
    } else if (page == Tb_SanadDesc) {
        cxTextEdit5->setFocus();
    }
}

QString TFShareForm::SelectOpenSanad()
{
    // The list window is reached through a function that is set from outside. While it is not set
    // the result is empty, and since the callers put the result straight into their field, the
    // number there is cleared.
    const auto& find = ShareFormPeers().FindOpenSanad;
    return find ? find(this, SanadKind == 2 ? 2 : 1) : QString();
}

void TFShareForm::B_SelectOpenSanadClick()
{
    SanadKind = 1;
    CxNuSanad->setText(SelectOpenSanad());
    CxNuSanad->setFocus();
}

void TFShareForm::CxNuSanadEnter()
{
    const QString t = CxNuSanad->text().trimmed();
    // Text that cannot be read as a whole number converts to 0, so it opens the list just as an
    // empty field or a plain 0 does. A value such as -5 is confirmed and left to the range check.
    if (!t.isEmpty() && t.toLongLong() != 0)
        B_GetSanadOkClick();
    else
        B_SelectOpenSanadClick();
}

void TFShareForm::B_GetSanadOkClick()
{
    // The lowest number depends on the user's right: with FGM_SelectSanad the numbers -1 and 0
    // pass the range check too. Such a number must still belong to an existing voucher that is not
    // final.
    if (!checkSanadNumber(CxNuSanad, UserAccess.FGM_SelectSanad ? -1 : 1))
        return;
    // Null when there is no such voucher; one whose state is not set counts as final.
    const QVariant final = FunctionValue(*MsData.GetConnection(), QStringLiteral("VoucherIsFinal"),
                                         {{"M_Num", CxNuSanad->text().trimmed().toLongLong()}});
    const bool exists = !final.isNull();
    const bool fixed = exists && final.toBool();
    if (fixed)
        refuse(kMsgSanadFixed, CxNuSanad);
    else if (!exists)
        refuse(kMsgSanadMissing, CxNuSanad);
    else
        confirmAsk(kAskSanadSure);
}

void TFShareForm::LookupMissSanadExit()
{
    // Without a selection the number field keeps its text; otherwise the missing number replaces
    // it.
    if (LookupMissSanad->currentIndex() >= 0)
        CxNewSanadNumber->setText(LookupMissSanad->currentText());
}

bool TFShareForm::edtSgDataSanadExit()
{
    // The validity test must come first, since FarsiStrToDate is given the same text afterwards.
    // The result tells B_NewSanadOkClick whether to go on; the focus-out call ignores it.
    if (!IsValidFarsiDate(edtSgDataSanad->text())) {
        refuse(kMsgBadDate, edtSgDataSanad);
        return false;
    }
    // A new voucher lies inside the fiscal year, as a changed voucher date does.
    if (const QString refusal = VoucherDateRefusal(FarsiStrToDate(edtSgDataSanad->text())); !refusal.isEmpty()) {
        refuse(refusal, edtSgDataSanad);
        return false;
    }
    return true;
}

void TFShareForm::CxNewSanadNumberExit()
{
    bool ok = false;
    const qint64 n = CxNewSanadNumber->text().trimmed().toLongLong(&ok);
    // Empty text is left for checkSanadNumber, which has its own message. The field takes 12
    // characters, so 999999999999 parses in 64 bits, exceeds the limit here and is replaced by 1.
    // A number such as 2147483610 stays and is refused later by the narrower voucher range.
    if (!CxNewSanadNumber->text().trimmed().isEmpty() && (!ok || n > 2147483647)) {
        ShowMsg(kMsgBadSpin);
        CxNewSanadNumber->setText(QStringLiteral("1"));
    }
}

void TFShareForm::B_NewSanadOkClick()
{
    // Ctrl+S can come while the cursor is still in the number field, before any focus-out check
    // has run, so the check is made here as well.
    CxNewSanadNumberExit();
    if (!checkSanadNumber(CxNewSanadNumber))
        return;
    // Enter in the date confirms without leaving it: the date is checked here as well.
    if (!edtSgDataSanadExit())
        return;
    confirmAsk(kAskNewSanad);
}

void TFShareForm::Rz_NewSanadClick()
{
    // Connected to toggled, which fires both when the button is selected and when it is cleared,
    // so one handler keeps the typed number and the list button in opposite states.
    const bool fresh = Rz_NewSanad->isChecked();
    CX_NewSanadForGhate->setEnabled(fresh);
    B_SelectGhate->setEnabled(!fresh);
}

void TFShareForm::B_SelectGhateClick()
{
    CXNUGGhate->setText(SelectOpenSanad());
}

void TFShareForm::B_GhateOkClick()
{
    if (Rz_NewSanad->isChecked()) {
        if (CX_NewSanadForGhate->text().trimmed().isEmpty()) {
            refuse(kMsgSanadEmpty, CX_NewSanadForGhate);
            return;
        }
        if (!checkSanadNumber(CX_NewSanadForGhate))
            return;
        confirmAsk(kAskSure);
        return;
    }
    if (CXNUGGhate->text().trimmed().isEmpty()) {
        ShowMsg(kMsgChooseNumber);
        // The list opens right away, but the choice is not confirmed on the user's behalf: the
        // handler returns, and the user confirms again with the number filled in.
        B_SelectGhateClick();
        return;
    }
    if (!checkSanadNumber(CXNUGGhate))
        return;
    confirmAsk(kAskNewSanad);
}

void TFShareForm::B_CopySanadOkClick()
{
    if (Cx_SSanad->text().trimmed().isEmpty()) {
        refuse(kMsgSourceEmpty, Cx_SSanad);
        return;
    }
    if (Cx_DSanad->text().trimmed().isEmpty()) {
        refuse(kMsgDestEmpty, Cx_DSanad);
        return;
    }
    // The second number is checked only when the first is accepted, so the user gets one message
    // at a time, with the focus in the field it concerns.
    if (!checkSanadNumber(Cx_SSanad) || !checkSanadNumber(Cx_DSanad))
        return;
    confirmAsk(kAskSure);
}

// No check and no question: both the name and the note may be empty.
void TFShareForm::B_SanadDescOkClick() { done(mrOk); }

// ---------------------------------------------------------------------------------------

void RegisterShareScreens()
{
    RegisterForm(QStringLiteral("TFShareForm"), [](QWidget* owner) { return new TFShareForm(owner); });
    RegisterForm(QStringLiteral("TFDefined_Value"), [](QWidget* owner) { return new TFDefined_Value(owner); });
    // The document issue's voucher choice: the voucher page, "انتخاب شماره سند".
    VoucherNumberPeer() = [](QWidget* owner) -> std::optional<int> {
        // The form lives on the stack for one call and is destroyed before its owner. The page
        // must be chosen before ShowModal, which sizes the dialog to the current page and prepares
        // that page.
        TFShareForm f(owner);
        f.setWindowTitle(QStringLiteral("انتخاب شماره سند"));
        f.cxPageControl1->setCurrentWidget(f.Tb_GetSanadNumber);
        if (f.ShowModal() != mrOk)
            return std::nullopt;
        // The number passed SanadNumberProblem before mrOk was possible, so it fits in an int. It
        // may be 0 or -1 for some users, which is why cancelling is told by nullopt and not by a
        // special number.
        return f.CxNuSanad->text().trimmed().toInt();
    };
    // The voucher window's pages.
    TVoucherPagesPeer& pages = VoucherPagesPeer();
    pages.describe = [](QWidget* owner, const TVoucherNote& shown) -> std::optional<TVoucherNote> {
        TFShareForm f(owner);
        f.setWindowTitle(QStringLiteral(" تعيين توضيحات سند  "));
        f.cxPageControl1->setCurrentWidget(f.Tb_SanadDesc);
        // The texts can be set before the form is shown because preparing this page only moves the
        // focus.
        f.CxSanadDesc->setPlainText(shown.note);
        f.cxTextEdit5->setText(shown.accountant);
        if (f.ShowModal() != mrOk)
            return std::nullopt;
        return TVoucherNote{f.CxSanadDesc->toPlainText().trimmed(), f.cxTextEdit5->text().trimmed()};
    };
    pages.newNumber = [](QWidget* owner) -> std::optional<int> {
        TFShareForm f(owner);
        f.setWindowTitle(QStringLiteral("ورود  شماره سند"));
        f.cxPageControl1->setCurrentWidget(f.Tb_NewSanadNU);
        if (f.ShowModal() != mrOk)
            return std::nullopt;
        return f.CxNewSanadNumber->text().trimmed().toInt();
    };
    pages.destination = [](QWidget* owner, int sanadKind, const QString& caption) -> std::optional<TVoucherDestination> {
        TFShareForm f(owner);
        f.setWindowTitle(caption);
        // Must be set before ShowModal: preparing the page reads it to propose a number, and the
        // list of open vouchers uses it too.
        f.SanadKind = sanadKind;
        f.cxPageControl1->setCurrentWidget(f.Tb_NewSanadNuForGhate);
        if (f.ShowModal() != mrOk)
            return std::nullopt;
        const bool fresh = f.Rz_NewSanad->isChecked();
        // The number is taken from the field that belongs to the selected choice. The flag tells
        // the caller whether it was typed for a new voucher or picked from the existing ones.
        return TVoucherDestination{(fresh ? f.CX_NewSanadForGhate : f.CXNUGGhate)->text().trimmed().toInt(), fresh};
    };
}
