/*
 * Connects the ledger to the main window: it registers the folder's screens and the table of
 * actions that open them. Most rows only name a form, a right and a way of opening. A new voucher
 * and a voucher copy have work functions instead, which ask their questions on a page of the
 * shared dialog, do the database step and then open the voucher window. The small helpers reach
 * the dialog's boxes by object name, so its class need not be known here.
 */
#include "ledger/ULedgerActions.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UActionRows.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "ledger/UAccCode.h"
#include "ledger/UAssets.h"
#include "ledger/UEstandardSanad.h"
#include "ledger/UExpCenter.h"
#include "ledger/UFindCode.h"
#include "ledger/UFindSanad.h"
#include "ledger/UFixSanad.h"
#include "ledger/UHesabGuide.h"
#include "ledger/URepAsnad.h"
#include "ledger/UReplaceAccKarkerd.h"
#include "ledger/USanad.h"
#include "ledger/USanadGrade2.h"
#include "ledger/USortSanad.h"
#include "ledger/UView_DirectInsanad.h"
#include "ledger/UVoucherParts.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"

#include <QAbstractButton>
#include <QDialog>
#include <QRadioButton>
#include <memory>

namespace {

using namespace steps;

// ---- Reading and filling the shared dialog's boxes --------------------------------------

// A box's value: a spin box's value, else its text.
QVariant childValue(QWidget* form, const char* name)
{
    // A box that is not found gives an invalid value, which the callers' toInt reads as 0 and
    // toString as an empty text.
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        return {};
    // The value is tried before the text because a Qt spin box has both properties, and its text
    // also carries any prefix and suffix.
    if (w->metaObject()->indexOfProperty("value") >= 0)
        return w->property("value");
    if (w->metaObject()->indexOfProperty("text") >= 0)
        return w->property("text");
    return {};
}

// The chosen item of a radio group: its ItemIndex, else the place of its checked button.
int radioIndex(QWidget* form, const char* name)
{
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        return -1;
    // A widget without this property gives an invalid variant, and then the buttons themselves are
    // counted.
    const QVariant index = w->property("ItemIndex");
    if (index.isValid())
        return index.toInt();
    // The place follows the order of the buttons in the widget tree, so it depends on the order in
    // which the form creates them. With the second one checked the result is 1; with none checked
    // it is -1.
    const QList<QRadioButton*> buttons = w->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

bool isTicked(QWidget* form, const char* name)
{
    // A missing button reads as not ticked.
    auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    return b && b->isChecked();
}

void setBoxText(QWidget* form, const char* child, const QString& text)
{
    TScreenStep s = step(TScreenStep::Text, child, text);
    ApplyScreenStep(form, s);
}

// The shared multi-page dialog on one page with a caption; null when it is not built.
std::unique_ptr<QDialog> shareForm(const QString& caption, const char* page)
{
    // The form is owned by w until it is known to be a dialog. If the cast fails, w deletes it on
    // return.
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFShareForm"), ui::MainWindow()));
    auto* dlg = qobject_cast<QDialog*>(w.get());
    if (!dlg)
        return nullptr;
    // Ownership passes from w to the pointer returned below. Without the release both would delete
    // the same dialog.
    w.release();
    dlg->setWindowFlag(Qt::Window, true);
    dlg->setWindowTitle(caption);
    // The page is chosen before the dialog is handed out, so callers can fill its boxes and show
    // it at once.
    ApplyScreenStep(dlg, Page(page));
    return std::unique_ptr<QDialog>(dlg);
}

// ---- Actions with work of their own ------------------------------------------------------

void NewSanadWork(TScreenOpener& d)
{
    std::unique_ptr<QDialog> dlg = shareForm(kMsgNewSanadCaption, "Tb_NewSanadNU");
    if (!dlg)
        return;
    // Today's date is only a proposal: the box is read again after the dialog is accepted.
    setBoxText(dlg.get(), "edtSgDataSanad", DateToFarsiStr(sys::Clock::Today()));
    if (ui::ExecModal(*dlg) != QDialog::Accepted)
        return;
    const QDate date = FarsiStrToDate(childValue(dlg.get(), "edtSgDataSanad").toString());
    const int number = childValue(dlg.get(), "CxNewSanadNumber").toInt();
    // The head must exist before the voucher window opens, because the window is told to load this
    // very number. When this returns false the action ends here.
    if (!NewVoucherHead(number, date))
        return;
    TActionDef sanad;
    sanad.formClass = QStringLiteral("TFSanad");
    // The number is captured by value, so the function does not depend on this method's local
    // variables when it is called. The cast lets it act only on a screen that offers TVoucherView.
    sanad.finish = [number](QWidget* s) {
        if (auto* v = dynamic_cast<TVoucherView*>(s))
            v->LoadVoucherNumber(number);
    };
    d.OpenScreen(sanad);
}

void CopySanadWork(TScreenOpener& d)
{
    std::unique_ptr<QDialog> dlg = shareForm(kMsgCopySanadCaption, "Tb_CopySanad");
    // A dialog that could not be built and one that was cancelled end the action alike, with
    // nothing copied.
    if (!dlg || ui::ExecModal(*dlg) != QDialog::Accepted)
        return;
    const int dest = childValue(dlg.get(), "Cx_DSanad").toInt();
    const int source = childValue(dlg.get(), "Cx_SSanad").toInt();
    const int choice = radioIndex(dlg.get(), "Rz_SelectData");
    const bool build = isTicked(dlg.get(), "Rz_CreateSanad");
    // All the answers have been read by now, and the dialog goes before the copy starts, so it is
    // not left behind the messages or the voucher window. No box may be read after this line.
    dlg.reset();
    int result = 0;
    const bool ran = TryDatabaseTold(
        QStringLiteral("MainForm"),
        [&] {
            // Every article of the source is copied (SanadAllDate 1): no list of chosen
            // articles (ArticleIds, the voucher window's ticked ones) is sent.
            db::StoredProc& sp = FDM1->SP_Temp;
            // SP_Temp belongs to the data module and is not this action's own, so it is closed
            // before it gets another procedure name and other parameters.
            sp.Close();
            sp.SetStoredProcName(QString::fromLatin1(kCopySanadProcedure));
            // AutoCreateData has three states: choice 1 sends 1, choice 2 sends 0, and the first
            // choice or none at all (0 or -1) sends null.
            BindParams(sp, {{"DestNum", qint64(dest)},
                            {"SurcNum", qint64(source)},
                            {"AutoCreateData", choice == 1 ? QVariant(1) : choice == 2 ? QVariant(0) : QVariant()},
                            {"BuildDestIfNotExists", build ? 1 : 0},
                            {"SanadAllDate", 1}});
            sp.ExecProc();
            result = sp.ReturnValue().toInt();
        },
        [&](const db::Error&) {
            ShowMsg(kMsgDbError);
        });
    // The handler above has already shown the error, and result says nothing about a call that
    // failed.
    if (!ran)
        return;
    // The procedure answers with its return value: 5 is success, and -1 to -6 each have their own
    // message. Another value, such as the initial 0, ends the action silently.
    switch (result) {
    case 5: {
        ShowMsg(kMsgCopySanadDone);
        // The window is opened on the destination number, not on the source.
        ShowVoucherWindow(&d, QStringLiteral("TFSanad"), QStringLiteral("FSanad"), dest,
                          [](QWidget* owner) -> QWidget* { return new TFSanad(owner, {.view = true}); });
        break;
    }
    case -1: ShowMsg(kMsgCopySanadFixed); break;
    case -2: ShowMsg(kMsgCopySanadMissing); break;
    case -3: ShowMsg(kMsgCopySanadCreateError); break;
    case -4: ShowMsg(kMsgCopySanadBelowOne); break;
    case -5: ShowMsg(kMsgCopySanadError); break;
    case -6: ShowMsg(kMsgCopySanadSameNumber); break;
    default: break;
    }
}

} // namespace

// The form names must match the names under which the screens are registered: "TFHesabGuide" is
// the same text in RegisterHesabGuideScreen. Some rows share a form, for example the two that open
// TFFindSanad, so a row is told apart by its own name. A row with TOpen::None leaves the opening
// to its work function.
void RegisterLedgerActions()
{
    RegisterActionRows(QStringLiteral("ledger"), {
    {.name = "NewSanad", .category = "Amaliat", .caption = "ايجاد سند حسابداري جديـــد",
     .right = "FSanad & FR_Create_Sanad", .form = "TFShareForm", .open = TOpen::None, .screens = {"TFSanad"},
     .procedures = {kNewHeadsProcedure}, .work = NewSanadWork},
    {.name = "EditSanad", .category = "Amaliat", .caption = "ورود داده - ويرايش سند", .right = "FSanad",
     .form = "TFSanad"},
    {.name = "EditSanad2", .category = "Amaliat", .caption = "ثبت و صدور اسناد جايگزين", .right = "FSanad2",
     .form = "TFSanadGrade2"},
    {.name = "CopySanad", .category = "Amaliat", .caption = "کپي داده هاي سند حسابداري", .right = "FCopySanad",
     .refusal = TRefusal::Operation, .form = "TFShareForm", .open = TOpen::None, .screens = {"TFSanad"},
     .procedures = {kCopySanadProcedure}, .work = CopySanadWork},
    {.name = "FixSanad", .category = "Amaliat", .caption = "ليست جامع اسناد حسابداري", .right = "FSanad",
     .form = "TFFixSanad", .open = TOpen::MdiCentred, .msg = TMsg::T1},
    {.name = "DelEmptySanad", .category = "Amaliat", .caption = "حذف سندهايي که  کارکرد  ندارند",
     .right = "DelEmptySanad", .form = "TFFindSanad", .open = TOpen::ModalFreed,
     .steps = {MainCentre()}},
    {.name = "SortSanad", .category = "Amaliat", .caption = "چينش اسناد حسابداري", .right = "F_SortSanad",
     .form = "TFSortSanad", .open = TOpen::Modal, .msg = TMsg::T1},
    {.name = "NOtBalancSanad", .category = "Amaliat", .caption = "ليست اسناد غير تــــــــراز",
     .right = "FR_BalanceSanad", .refusal = TRefusal::Operation, .form = "TFFindSanad", .open = TOpen::ModalFreed,
     .steps = {MainCentre()}},
    {.name = "ViewDiretInSanad", .category = "Amaliat", .caption = "مشاهده و حذف ثبت هاي خودکار",
     .form = "TFView_DirectInsanad"},
    {.name = "ReplaceAccCode", .category = "Amaliat", .caption = "ReplaceAccCode", .form = "TFReplaceAccKarkerd",
     .open = TOpen::Modal},
    {.name = "NewExpCenter", .category = "NewItems", .caption = "تعريف مراکز  هزينه", .right = "F_ExpenseCenter",
     .form = "TFExpCenter"},
    {.name = "AccLength", .category = "NewItems", .caption = "تعريف سطوح حساب", .form = "TFSath",
     .open = TOpen::ModalFreed},
    {.name = "AccountingCode", .category = "NewItems", .caption = "تعريف و اصلاح کدهاي حسابداري", .right = "F_Account",
     .form = "TFAccCode"},
    {.name = "Assest", .category = "NewItems", .caption = "تعريف دارايي هاي ثابت", .right = "F_Assets",
     .form = "TFAssets"},
    {.name = "Manual_Hesab", .category = "Reports", .caption = "راهنماي حسابها", .right = "FR_AccountGuide",
     .form = "TFHesabGuide", .open = TOpen::Modal},
    {.name = "Asnad_Ghatee", .category = "Reports", .caption = "سندهاي قطعي شده", .right = "FR_Asnad_GH",
     .form = "TFRepAsnad", .open = TOpen::Replace, .steps = {Placed()}},
    {.name = "Asnad_NotGhatee", .category = "Reports", .caption = "سند هاي قطعي نشده", .right = "FR_Asnad_NO_GH",
     .form = "TFRepAsnad", .open = TOpen::Replace},
    {.name = "RepStandardSanads", .category = "Reports",
     .caption = "RepStandardSanads", .right = "RepEstandardSanads",
     .form = "TFRep_StandardSanad", .screens = {"TFFindSanad"}},
    {.name = "EstandardSanad", .category = "Various", .caption = "شکل استاندارد اسناد قطعي", .right = "FR_ES_Sanad",
     .form = "TFEstandardSanad", .open = TOpen::ModalPlacedFreed},
    });
}

// A new screen of the ledger needs its registration call here as well as an action row, since rows
// refer to forms by name only.
void RegisterLedger()
{
    RegisterAccountPickers();
    RegisterCostCentreScreens();
    RegisterAssetScreens();
    RegisterChartScreens();
    RegisterVoucherScreens();
    RegisterSecondVoucherScreens();
    RegisterVoucherFinder();
    RegisterReplaceAccScreen();
    RegisterSortSanadScreen();
    RegisterFixSanadScreen();
    RegisterHesabGuideScreen();
    RegisterRepAsnadScreen();
    RegisterViewDirectInsanadScreen();
    RegisterStandardVoucherScreens();
    RegisterLedgerActions();
}
