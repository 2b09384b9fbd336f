// The master-data pages of the shared dialog: cash box, expense and income headings,
// unit, service-goods group, customer region, payroll agent, formula line and cost centre.

#include "shell/UShareForm.h"

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kMsgSandoghName = QStringLiteral("نام صندوق جديد را وارد کنيد؟");
const QString kMsgHazinehName = QStringLiteral("نام هزينه جديد را وارد کنيد؟");
const QString kMsgDaramadName = QStringLiteral("نام درآمد جديد را وارد کنيد؟");
const QString kMsgUnitName = QStringLiteral("نام واحد جديد را وارد کنيد؟");
const QString kMsgGroupSName = QStringLiteral("نام گروه كالاي خدماتي را وارد کنيد؟");
// Shown by nextYearRefuses when an account would be created in a year whose following year already
// exists. The closing balances have a successor by then, and a new account would disturb the
// transfer into it.
const QString kMsgNextYear = QStringLiteral(
    "سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
    "ايجاد حساب در اين سال غير ممکن مي باشد");
const QString kMsgRegionName = QStringLiteral("نام ناحيه را وارد نمائيد.");
const QString kMsgAgentValue = QStringLiteral("مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد");
const QString kAskNoExpenseCenter = QStringLiteral("شما هیچ مرکز هزینه ای انتخاب نکرده اید آیا مایل به ادامه هستید ؟");

} // namespace

// Builds the pages once, before anything is shown. The lookup boxes are tied to their datasets
// here but get their rows in prepareMasterPage, so building needs no database access. The Tb_
// widgets must already exist, as they are passed as layout parents. Field states that depend on
// the company or on the opener are tested inside the Enter actions, not here, because they can
// still change after building.
void TFShareForm::buildMasterPages()
{
    // 0 Tb_Sandogh
    {
        auto* f = new QFormLayout(Tb_Sandogh);
        CODE_SANDOGH = new QLabel;
        CODE_SANDOGH->setObjectName(QStringLiteral("CODE_SANDOGH"));
        NAME_SANDOGH = textField(QStringLiteral("NAME_SANDOGH"), 50);
        NOTE_SANDOGH = textField(QStringLiteral("NOTE_SANDOGH"), 50);
        BYMOJODY_SANDOGH = new ui::CurrencyEdit;
        BYMOJODY_SANDOGH->setObjectName(QStringLiteral("BYMOJODY_SANDOGH"));
        BYMOJODY_SANDOGH->SetDecimals(0);
        // An explicit zero gives the opener a defined opening balance even when the field is
        // disabled and the user can never reach it.
        BYMOJODY_SANDOGH->SetValue(Currency());
        f->addRow(QStringLiteral("کد صندوق:"), CODE_SANDOGH);
        f->addRow(QStringLiteral("نام صندوق:"), NAME_SANDOGH);
        f->addRow(QStringLiteral("شرح:"), NOTE_SANDOGH);
        f->addRow(QStringLiteral("موجودي اوليه در زمان افتتاح حساب :"), BYMOJODY_SANDOGH);
        f->addRow(new QLabel(QStringLiteral("موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد.")));
        B_SandoghOk = confirmButton(QStringLiteral("تأييد     Ctrl+S"));
        B_SandoghCancel = cancelButton();
        f->addRow(buttonRow(B_SandoghOk, B_SandoghCancel));
        connect(B_SandoghOk, &QPushButton::clicked, this, &TFShareForm::B_SandoghOkClick);
        onEnter(NAME_SANDOGH, [this] { NOTE_SANDOGH->setFocus(); });
        // prepareMasterPage disables the opening balance outside the first fiscal year. Enter must
        // then skip it, since a disabled field would not accept the focus and the key would seem
        // to do nothing.
        onEnter(NOTE_SANDOGH, [this] {
            if (BYMOJODY_SANDOGH->isEnabled())
                BYMOJODY_SANDOGH->setFocus();
            else
                B_SandoghOk->setFocus();
        });
        onEnter(BYMOJODY_SANDOGH, [this] { B_SandoghOk->setFocus(); });
        BYMOJODY_SANDOGH->SetThousandKey(true);
    }
    // 1 Tb_Hazineh and 2 Tb_Daramad: the heading's code and name in one frame, its
    // description in another.
    auto heading = [this](QWidget* page, QLabel*& code, QLineEdit*& name, QLineEdit*& note, QPushButton*& ok,
                          QPushButton*& cancel, const QString& prefix, const QString& codeCaption,
                          const QString& nameCaption, const QString& frameCaption, const QString& noteCaption,
                          void (TFShareForm::*confirm)(), QGroupBox** frames = nullptr, QLabel** captions = nullptr) {
        auto* v = new QVBoxLayout(page);
        auto* main = new QGroupBox(frameCaption, page);
        auto* f = new QFormLayout(main);
        code = new QLabel;
        code->setObjectName(QStringLiteral("CODE_") + prefix);
        name = textField(QStringLiteral("NAME_") + prefix, 50);
        // The captions are created as separate labels rather than passed as plain text to addRow,
        // so that their pointers can be handed back and a caller can reword them later.
        auto* codeLabel = new QLabel(codeCaption);
        auto* nameLabel = new QLabel(nameCaption);
        f->addRow(codeLabel, code);
        f->addRow(nameLabel, name);
        v->addWidget(main);
        auto* second = new QGroupBox(noteCaption, page);
        auto* nf = new QFormLayout(second);
        note = textField(QStringLiteral("NOTE_") + prefix, 50);
        nf->addRow(QStringLiteral("شرح:"), note);
        v->addWidget(second);
        ok = confirmButton(QStringLiteral("تأييد     Ctrl+S"));
        cancel = cancelButton();
        v->addLayout(buttonRow(ok, cancel));
        // The order is fixed: the heading's frame comes first and the description's frame second.
        // The assignments after the first call rely on it, as they do on code before name for the
        // captions.
        if (frames) {
            frames[0] = main;
            frames[1] = second;
        }
        if (captions) {
            captions[0] = codeLabel;
            captions[1] = nameLabel;
        }
        connect(ok, &QPushButton::clicked, this, confirm);
        // The key actions run long after this call has ended, so they hold copies of the widget
        // pointers. The copies must be taken after the field and the button have been created
        // above.
        QLineEdit* n = note;
        QPushButton* b = ok;
        onEnter(name, [n] { n->setFocus(); });
        onEnter(note, [b] { b->setFocus(); });
    };
    // These arrays have no values until the call below fills them, so the members may be set only
    // after it. They merely carry the pointers across; the frames and labels belong to the page.
    QGroupBox* hazinehFrames[2];
    QLabel* hazinehCaptions[2];
    heading(Tb_Hazineh, CODE_HAZINEH, NAME_HAZINEH, NOTE_HAZINEH, B_HazinehOk, B_HazinehCancel, QStringLiteral("HAZINEH"),
            QStringLiteral("کد هزينه:"), QStringLiteral("نام هزينه:"), QStringLiteral("مشخصات هزينه"),
            QStringLiteral("شرح هزينه"), &TFShareForm::B_HazinehOkClick, hazinehFrames, hazinehCaptions);
    GroupBox5 = hazinehFrames[0];
    GroupBox6 = hazinehFrames[1];
    Label9 = hazinehCaptions[0];
    Label11 = hazinehCaptions[1];
    // The income page passes no arrays, so its frames and captions keep the texts given here.
    heading(Tb_Daramad, CODE_DARAMAD, NAME_DARAMAD, NOTE_DARAMAD, B_DaramadOk, B_DaramadCancel, QStringLiteral("DARAMAD"),
            QStringLiteral("کد درآمد:"), QStringLiteral("نام درآمد:"), QStringLiteral("مشخصات درآمد"),
            QStringLiteral("شرح درآمد"), &TFShareForm::B_DaramadOkClick);
    // 3 Tb_Unit
    {
        auto* f = new QFormLayout(Tb_Unit);
        auto* note = new QLabel(QStringLiteral(
            "در اين برنامه شما قادر خواهيد بود که در موقع تعريف کالا  از دو واحد و ضريب واحد اول به واحد دوم استفاده نماييد."));
        note->setWordWrap(true);
        f->addRow(note);
        NAME_UNIT = textField(QStringLiteral("NAME_UNIT"), 50);
        f->addRow(QStringLiteral("نام واحد :"), NAME_UNIT);
        RzRadioButton1 = new QRadioButton(QStringLiteral("اين واحد کالا اعشار پذير نمي باشد"));
        RzRadioButton2 = new QRadioButton(QStringLiteral("اين واحد کالا اعشار پذير است"));
        auto* g = new QButtonGroup(Tb_Unit);
        g->addButton(RzRadioButton1);
        g->addButton(RzRadioButton2);
        // A new unit starts as one without decimals. The exclusive group keeps exactly one of the
        // two answers chosen, so the confirm handler needs to check only the name.
        RzRadioButton1->setChecked(true);
        f->addRow(RzRadioButton1);
        f->addRow(RzRadioButton2);
        // The tax identifier is digits only.
        Cx_TaxCode = ui::Named(new ui::DigitEdit(nullptr, 100), "Cx_TaxCode");
        f->addRow(QStringLiteral("شناسه مالیاتی :"), Cx_TaxCode);
        B_UnitOk = confirmButton(QStringLiteral("تأييد     Ctrl+S"));
        B_UnitCancel = cancelButton();
        f->addRow(buttonRow(B_UnitOk, B_UnitCancel));
        connect(B_UnitOk, &QPushButton::clicked, this, &TFShareForm::B_UnitOkClick);
        // The opener can disable the tax identifier; Enter then goes straight on to the button.
        onEnter(NAME_UNIT, [this] {
            if (Cx_TaxCode->isEnabled())
                Cx_TaxCode->setFocus();
            else
                B_UnitOk->setFocus();
        });
        onEnter(Cx_TaxCode, [this] { B_UnitOk->setFocus(); });
    }
    // 4 Tb_GroupS
    {
        auto* f = new QFormLayout(Tb_GroupS);
        Name_GroupS = textField(QStringLiteral("Name_GroupS"), 60);
        f->addRow(QStringLiteral("نام گروه كالاي خدماتي :"), Name_GroupS);
        B_GroupSOk = confirmButton(QStringLiteral("تأييد     Ctrl+S"));
        B_GroupSCancel = cancelButton();
        f->addRow(buttonRow(B_GroupSOk, B_GroupSCancel));
        connect(B_GroupSOk, &QPushButton::clicked, this, &TFShareForm::B_GroupSOkClick);
        // With a single field on the page, Enter confirms directly. An empty name is still refused
        // by the handler, so a stray Enter does not close the dialog.
        onEnter(Name_GroupS, [this] { B_GroupSOkClick(); });
    }
    // 15 Tb_GuyRegion_NE
    {
        auto* f = new QFormLayout(Tb_GuyRegion_NE);
        f->addRow(new QLabel(QStringLiteral("ایجاد ناحیه بندي مسير مشتريان                  ")));
        Cx_RName = textField(QStringLiteral("Cx_RName"), 240);
        L_ParentRegion = new ui::LookupBox;
        L_ParentRegion->setObjectName(QStringLiteral("L_ParentRegion"));
        // The list is empty until prepareMasterPage opens MSRegion and reloads the box. The box
        // keeps a pointer to the dataset, which is a member of this form and not a copy.
        L_ParentRegion->SetListSource(&MSRegion, QStringLiteral("GR_Id"), QStringLiteral("GR_Name"),
                                      {{QStringLiteral("GR_Name"), QStringLiteral("نام ناحيه")},
                                       {QStringLiteral("GR_Id"), QStringLiteral("کد ناحيه")}});
        E_RDsec = new QPlainTextEdit;
        E_RDsec->setObjectName(QStringLiteral("E_RDsec"));
        f->addRow(QStringLiteral("نام ناحيه :"), Cx_RName);
        f->addRow(QStringLiteral("انتخاب نام ناحيه والد :"), L_ParentRegion);
        f->addRow(QStringLiteral("شرح :"), E_RDsec);
        B_RegionOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_RegionCancel = cancelButton();
        f->addRow(buttonRow(B_RegionOk, B_RegionCancel));
        connect(B_RegionOk, &QPushButton::clicked, this, &TFShareForm::B_RegionOkClick);
        onEnter(Cx_RName, [this] {
            if (L_ParentRegion->isEnabled())
                L_ParentRegion->setFocus();
            else
                E_RDsec->setFocus();
        });
        // Enter passes over the description and goes to the button. The description is a
        // multi-line editor in which Enter starts a new line, so it is given no Enter action.
        onEnter(L_ParentRegion, [this] { B_RegionOk->setFocus(); });
    }
    // 19 Tb_EditPayrollAgent
    {
        auto* f = new QFormLayout(Tb_EditPayrollAgent);
        f->addRow(new QLabel(QStringLiteral("تغيير مقادير يک عامل حقوقي")));
        Lb_AgentName = new QLabel;
        Lb_AgentName->setObjectName(QStringLiteral("Lb_AgentName"));
        Ed_AgentValue = new ui::CurrencyEdit;
        Ed_AgentValue->setObjectName(QStringLiteral("Ed_AgentValue"));
        RzCheckBox1 = new QCheckBox(QStringLiteral("تعيين نام جايگزين :"));
        Ed_AgentDesc = textField(QStringLiteral("Ed_AgentDesc"), 100);
        // The field starts disabled to match the unchecked box. The toggled signal comes only with
        // a change, so the connection below would not set this first state.
        Ed_AgentDesc->setEnabled(false);
        f->addRow(QStringLiteral("نام عامل حقوقي : "), Lb_AgentName);
        f->addRow(QStringLiteral("تعيين مقدار عامل : "), Ed_AgentValue);
        f->addRow(RzCheckBox1);
        f->addRow(QStringLiteral("نام جايگزين براي عامل : (استفاده در فيش حقوقي)"), Ed_AgentDesc);
        B_AgentOk = confirmButton(QStringLiteral("تائید      Ctrl+s "));
        B_AgentCancel = cancelButton();
        f->addRow(buttonRow(B_AgentOk, B_AgentCancel));
        connect(B_AgentOk, &QPushButton::clicked, this, &TFShareForm::B_AgentOkClick);
        // Unchecking the box disables the replacement name but leaves its text in place. Whether
        // the name counts is therefore told by the check box and not by the text being empty.
        connect(RzCheckBox1, &QCheckBox::toggled, Ed_AgentDesc, &QWidget::setEnabled);
        onEnter(Ed_AgentValue, [this] { RzCheckBox1->setFocus(); });
        // Enter does not change the box; it only moves on. With the box checked the replacement
        // name is next, otherwise nothing is left to fill in and the page is confirmed.
        onEnter(RzCheckBox1, [this] {
            if (Ed_AgentDesc->isEnabled())
                Ed_AgentDesc->setFocus();
            else
                B_AgentOkClick();
        });
        onEnter(Ed_AgentDesc, [this] { B_AgentOkClick(); });
    }
    // 20 Tb_DataOfFormula
    {
        auto* l = new QVBoxLayout(Tb_DataOfFormula);
        // A small stack inside the page: one side takes a percentage and the other an amount. The
        // side added first, Tb_New, is current unless the opener selects Tb_Edit before showing
        // the dialog.
        cxPage_Hazine = new QStackedWidget;
        cxPage_Hazine->setObjectName(QStringLiteral("cxPage_Hazine"));
        Tb_New = new QWidget;
        Tb_New->setObjectName(QStringLiteral("Tb_New"));
        Tb_Edit = new QWidget;
        Tb_Edit->setObjectName(QStringLiteral("Tb_Edit"));
        cxPage_Hazine->addWidget(Tb_New);
        cxPage_Hazine->addWidget(Tb_Edit);
        auto* fn = new QFormLayout(Tb_New);
        Label56 = new QLabel(QStringLiteral("هزينه پيش فرض(درصد)"));
        Cx_FHazine = new QSpinBox;
        Cx_FHazine->setObjectName(QStringLiteral("Cx_FHazine"));
        // The spin box itself holds the percentage between 0 and 100, so the confirm handler needs
        // no range check for it.
        Cx_FHazine->setRange(0, 100);
        Cx_FHazine->setLayoutDirection(Qt::LeftToRight);
        fn->addRow(Label56, Cx_FHazine);
        auto* fe = new QFormLayout(Tb_Edit);
        Cx_HPrice = new ui::CurrencyEdit;
        Cx_HPrice->setObjectName(QStringLiteral("Cx_HPrice"));
        fe->addRow(QStringLiteral("مبلغ :"), Cx_HPrice);
        l->addWidget(cxPage_Hazine);
        // The check box and the description stand outside the inner stack, so both sides share
        // them and the opener reads them the same way in either case.
        Rz_FHazine = new QCheckBox(QStringLiteral("آيتم  مورد نظر در فرمول فعال است"));
        Rz_FHazine->setChecked(true);
        l->addWidget(Rz_FHazine);
        auto* fd = new QFormLayout;
        Cx_FDesc = textField(QStringLiteral("Cx_FDesc"), 250);
        fd->addRow(QStringLiteral("شرح :"), Cx_FDesc);
        l->addLayout(fd);
        B_FormulaOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_FormulaCancel = cancelButton();
        l->addLayout(buttonRow(B_FormulaOk, B_FormulaCancel));
        connect(B_FormulaOk, &QPushButton::clicked, this, &TFShareForm::B_FormulaOkClick);
        // From the percentage Enter goes by way of the check box, and from the amount straight to
        // the description. Both paths meet there and end on the confirm button.
        onEnter(Cx_FHazine, [this] { Rz_FHazine->setFocus(); });
        onEnter(Rz_FHazine, [this] { Cx_FDesc->setFocus(); });
        onEnter(Cx_HPrice, [this] { Cx_FDesc->setFocus(); });
        onEnter(Cx_FDesc, [this] { B_FormulaOk->setFocus(); });
    }
    // 29 Tb_ChooseExpenseCenter
    {
        auto* f = new QFormLayout(Tb_ChooseExpenseCenter);
        LookupMH = new ui::LookupBox;
        LookupMH->setObjectName(QStringLiteral("LookupMH"));
        // As with the regions, the rows arrive when the page is shown. The confirm handler later
        // asks this box whether a centre has been chosen.
        LookupMH->SetListSource(&MSMarkazeHazineh, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                                {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزینه")},
                                 {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزینه")}});
        f->addRow(QStringLiteral("انتخاب مرکز هزینه : "), LookupMH);
        B_ExpenseCenterOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_ExpenseCenterCancel = cancelButton();
        f->addRow(buttonRow(B_ExpenseCenterOk, B_ExpenseCenterCancel));
        connect(B_ExpenseCenterOk, &QPushButton::clicked, this, &TFShareForm::B_ExpenseCenterOkClick);
        onEnter(LookupMH, [this] { B_ExpenseCenterOk->setFocus(); });
    }
}

// Called when the dialog is shown, after the opener has chosen and filled the page. It gives the
// first field the focus, and for the two pages with a lookup list it also reads the list from the
// database. Texts set by the opener are not touched, and a page of another group matches no
// branch.
void TFShareForm::prepareMasterPage(QWidget* page)
{
    if (page == Tb_Sandogh) {
        // The opening balance is entered only in the company's first fiscal year.
        BYMOJODY_SANDOGH->setEnabled(FDM0 && FDM0->ThisYearIsFirst);
        NAME_SANDOGH->setFocus();
    } else if (page == Tb_Hazineh) {
        NAME_HAZINEH->setFocus();
    } else if (page == Tb_Daramad) {
        NAME_DARAMAD->setFocus();
    } else if (page == Tb_Unit) {
        NAME_UNIT->setFocus();
    } else if (page == Tb_GroupS) {
        Name_GroupS->setFocus();
    } else if (page == Tb_GuyRegion_NE) {
        // Closing first makes Open run the query again, so regions added since the last showing
        // appear. Reload has to come after Open, because the box takes its rows from the opened
        // dataset.
        MSRegion.Close();
        MSRegion.Open();
        L_ParentRegion->Reload();
        Cx_RName->setFocus();
    } else if (page == Tb_EditPayrollAgent) {
        Ed_AgentValue->setFocus();
    } else if (page == Tb_DataOfFormula) {
        // The focus follows the inner side that is current now, so the opener must have selected
        // it before the dialog is shown. A field on the hidden side could not take the focus.
        if (cxPage_Hazine->currentWidget() == Tb_New)
            Cx_FHazine->setFocus();
        else
            Cx_HPrice->setFocus();
    } else if (page == Tb_ChooseExpenseCenter) {
        // Same order as for the regions: query again, refill the box, then give it the focus.
        MSMarkazeHazineh.Close();
        MSMarkazeHazineh.Open();
        LookupMH->Reload();
        LookupMH->setFocus();
    }
}

// Only the lowest bit of the flags counts: a value of 3 refuses, while 2 lets the input through.
// When it returns true the dialog has already been closed, so the caller must not set a result of
// its own.
bool TFShareForm::nextYearRefuses()
{
    if (!(YearStateFlags & 1))
        return false;
    ShowMsg(kMsgNextYear);
    // The result is Cancel, not a return to the page: no other input could succeed in this year,
    // and the opener must not create the account.
    done(mrCancel);
    return true;
}

void TFShareForm::confirmFilled(QLineEdit* name, const QString& message, bool refusedInNextYear)
{
    // The text is trimmed just for this test, so a name of three blanks is refused, but the field
    // keeps what was typed, including blanks around a real name. The name is checked before the
    // year, so an empty one gets its own message and leaves the dialog open.
    if (name->text().trimmed().isEmpty())
        return refuse(message, name);
    // Without the year rule the left side is true and nextYearRefuses is not called, so its
    // message cannot appear. With the rule, a refusal makes the whole condition false, and the
    // Cancel it has set is not overwritten by OK.
    if (!refusedInNextYear || !nextYearRefuses())
        done(mrOk);
}

// A cash box, an expense heading and an income heading each create an account, so these three
// handlers turn the next-year rule on.
void TFShareForm::B_SandoghOkClick() { confirmFilled(NAME_SANDOGH, kMsgSandoghName, true); }

void TFShareForm::B_HazinehOkClick() { confirmFilled(NAME_HAZINEH, kMsgHazinehName, true); }

void TFShareForm::B_DaramadOkClick() { confirmFilled(NAME_DARAMAD, kMsgDaramadName, true); }

// Units, service groups and regions are not accounts, so they can be added even when the next year
// exists. Only an empty name stops them.
void TFShareForm::B_UnitOkClick() { confirmFilled(NAME_UNIT, kMsgUnitName); }

void TFShareForm::B_GroupSOkClick() { confirmFilled(Name_GroupS, kMsgGroupSName); }

void TFShareForm::B_RegionOkClick() { confirmFilled(Cx_RName, kMsgRegionName); }

void TFShareForm::B_AgentOkClick()
{
    // Zero and negative values are both refused, so an untouched field at zero does not pass. The
    // dialog stays open with the cursor on the value.
    if (Ed_AgentValue->Value() <= Currency())
        return refuse(kMsgAgentValue, Ed_AgentValue);
    done(mrOk);
}

// Closes without a check. The opener has to know which inner side it selected, to read the
// percentage or the amount accordingly.
void TFShareForm::B_FormulaOkClick() { done(mrOk); }

// A chosen centre gives OK. Without one the user is asked whether to go on, and the answer decides
// between closing and returning to the list.
void TFShareForm::B_ExpenseCenterOkClick()
{
    if (LookupMH->HasChoice()) {
        done(mrOk);
        return;
    }
    if (AskMsg(kAskNoExpenseCenter, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // Going on without a centre gives Cancel, the same result as the cancel button, so OK
        // always means that a centre was chosen. By the result alone the opener cannot tell the
        // two kinds of Cancel apart.
        done(mrCancel);
        return;
    }
    // Any answer other than yes, including a closed question box, leads back to the page with the
    // list already open for choosing.
    LookupMH->setFocus();
    LookupMH->DropDown();
}
