// The counter-party picker's own maintenance: the strip's create, edit and delete of
// parties and members of the personnel, and the tree's new accounts. Each action makes
// its dialog, shows it modally, frees it, and leaves the picker's choice alone: a party
// created is only made the focused row, a member the last row.

#include "parties/UselectTarafHesab.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPersonnelPeer.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UChart.h"
#include "parties/UParties.h"
#include "platform/widgets/Modal.h"

#include <QLabel>
#include <QTabWidget>
#include <memory>

namespace {

// Shown in two cases: the personnel dialog cannot be made or its prepareNew hook is not set, and a
// delete finds no remove hook.
const QString kMsgPersonnelMissing = QStringLiteral("پنجره تعريف پرسنل هنوز در دسترس نيست");

// Returns the right unchanged and shows the refusal only when it is false. The edit and delete
// actions test it first in their || chains, so a missing right is told to the user, while a closed
// or empty list ends the action silently.
bool allowed(bool right)
{
    if (!right)
        ShowRefusal(TRefusal::Operation);
    return right;
}

// Gives the caller ownership, so the dialog is freed when the action returns, or null after the
// message has been shown, so a caller only has to leave.
std::unique_ptr<QDialog> personnelDialog(QWidget* owner)
{
    std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kPersonnelDialogClass, owner)));
    if (!d || !PersonnelPeer().prepareNew) {
        ShowMsg(kMsgPersonnelMissing);
        return {};
    }
    // A screen up to 800 wide is filled; a wider one leaves 100 over, so 1024 gives 924. With a
    // width of 0 the dialog keeps its own size.
    const int w = Installation().ScreenWidth <= 800 ? Installation().ScreenWidth : Installation().ScreenWidth - 100;
    if (w > 0) {
        d->resize(w, d->height());
        d->setMinimumWidth(w);
    }
    return d;
}

} // namespace

void TFSelectTarafHesab::StripNew()
{
    if (!cxHeader1->isEnabled())
        return;
    QWidget* page = cxPageControl1->currentWidget();
    if (page == TabGyys) {
        if (!allowed(UserAccess.F_Guys.Has(TI_Create)))
            return;
        auto d = MakePartyEditor(this, TPartyEditorMode::Create);
        if (!d) {
            ShowMsg(kMsgPartyEditorMissing);
            return;
        }
        // Nothing is stored until the dialog is accepted. The entry is read from the dialog
        // itself, which is why d must still be alive here.
        if (ui::ExecModal(*d) != QDialog::Accepted || !PartyEditorPeer().entry)
            return;
        PartyEntry e = PartyEditorPeer().entry(*d);
        e.Trim();
        // The phone-book question comes before the visibility grant; no producer question.
        const auto phoneBook = [&] {
            // A party without a phone is never asked about, and any answer but yes adds nothing.
            if (PartyHasPhone(e) && AskMsg(QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"),
                                           mtConfirmation, {mbYes, mbNo}) == mrYes)
                AddToPhoneBook(PhoneBookEntryOf(e), objectName(),
                               {.done = {},
                                .refused = kMsgPhoneBookFailed,
                                .error = kMsgInsertFailed + QStringLiteral("\r\n") +
                                         QStringLiteral("خطا در ثبت شماره تلفن شخص")});
        };
        // Only a result of 1 counts as created. The list is filtered again first, because Locate
        // can focus the new party only once its row has been loaded; filters that exclude the
        // party leave it unfocused.
        if (CreateParty(e, objectName(), phoneBook) == 1) {
            FilterGuys();
            MsGuys.Locate(u"Guy_Code", e.Guy_Code);
        }
    } else if (page == TabPersonnel) {
        if (!allowed(UserAccess.F_Personnel.Has(P_Create)))
            return;
        auto d = personnelDialog(this);
        if (!d)
            return;
        PersonnelPeer().prepareNew(*d);
        const bool ok = ui::ExecModal(*d) == QDialog::Accepted;
        // Done before the answer is looked at, so the shared personnel list is refreshed after a
        // cancelled dialog too.
        RefreshShared({&FDM1->TPersonnel}, objectName());
        if (!ok)
            return;
        if (PersonnelPeer().saveNew(*d, objectName()).Ok()) {
            RefreshShared({&MsPersonnel}, objectName());
            if (MsPersonnel.Active())
                MsPersonnel.Last();
            if (FDM1->TPersonnel.Active())
                FDM1->TPersonnel.Last();
        }
        RefreshShared({&FDM1->TPersonnel}, objectName());
    }
}

void TFSelectTarafHesab::StripEdit()
{
    if (!cxHeader1->isEnabled())
        return;
    QWidget* page = cxPageControl1->currentWidget();
    if (page == TabGyys) {
        if (!allowed(UserAccess.F_Guys.Has(TI_Edit)) || !MsGuys.Active() || MsGuys.IsEmpty())
            return;
        // Taken before the dialog opens: the same code names the party to update and finds its row
        // again after the list is refiltered.
        const QString code = MsGuys.FieldByName(u"Guy_Code").AsString().trimmed();
        auto d = MakePartyEditor(this, TPartyEditorMode::Edit);
        if (!d) {
            ShowMsg(kMsgPartyEditorMissing);
            return;
        }
        // The nature stays locked while the party's accounts carry lines, as in the list.
        FillPartyEditor(*d, code, TPartyEditFill{.reloadLookup = false, .hideOpening = true, .activeLockedByAnyBalance = true});
        if (ui::ExecModal(*d) != QDialog::Accepted || !PartyEditorPeer().entry)
            return;
        PartyEntry e = PartyEditorPeer().entry(*d);
        e.Trim();
        // Zero is accepted here, unlike in create and delete, which need exactly 1; a negative
        // result leaves the list untouched.
        if (UpdateParty(code, e, objectName()) >= 0) {
            FilterGuys();
            MsGuys.Locate(u"Guy_Code", code);
        }
    } else if (page == TabPersonnel) {
        if (!allowed(UserAccess.F_Personnel.Has(P_Edit)) || !MsPersonnel.Active() || MsPersonnel.IsEmpty())
            return;
        const QString code = MsPersonnel.FieldByName(u"P_Code").AsString().trimmed();
        TRecord row;
        // The member is read again by code, so the dialog starts from the stored values and not
        // from the list's row. A failed read leaves here, which keeps it apart from a member that
        // no longer exists.
        if (!TryDatabase(objectName(), kMsgDbError, [&] {
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("SELECT * FROM dbo.V_Personnel WHERE P_Code = :P_Code"));  // the salary for the pay rights
                BindParams(q, {{"P_Code", code}});
                q.Open();
                if (!q.IsEmpty())
                    row = TRecord::FromRow(q);
            }))
            return;
        // The read succeeded but found no row, so the record has no field names: the member has
        // gone since the list was loaded.
        if (row.Names().isEmpty()) {
            ShowMsg(QStringLiteral("اطلاعات پرسنل مورد نظر حذف شده است"));
            return;
        }
        auto d = personnelDialog(this);
        if (!d)
            return;
        PersonnelPeer().prepareEdit(*d, row);
        const bool ok = ui::ExecModal(*d) == QDialog::Accepted;
        RefreshShared({&FDM1->TPersonnel}, objectName());
        if (ok && PersonnelPeer().saveEdited(*d, objectName()).Ok()) {
            RefreshShared({&MsPersonnel}, objectName());
            MsPersonnel.Locate(u"P_Code", code);
        }
    }
}

void TFSelectTarafHesab::StripDelete()
{
    if (!cxHeader1->isEnabled())
        return;
    QWidget* page = cxPageControl1->currentWidget();
    if (page == TabGyys) {
        if (!allowed(UserAccess.F_Guys.Has(TI_Delete)) || !MsGuys.Active() || MsGuys.IsEmpty())
            return;
        const QString code = MsGuys.FieldByName(u"Guy_Code").AsString().trimmed();
        if (AskMsg(QStringLiteral("آيا مطمئن هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes)
            return;
        if (DeleteParty(code, objectName()) == 1)
            FilterGuys();
    } else if (page == TabPersonnel) {
        if (!allowed(UserAccess.F_Personnel.Has(P_Delete)) || !MsPersonnel.Active() || MsPersonnel.IsEmpty())
            return;
        // Tested before the question, so nobody confirms a delete that cannot be carried out.
        if (!PersonnelPeer().remove) {
            ShowMsg(kMsgPersonnelMissing);
            return;
        }
        const QString code = MsPersonnel.FieldByName(u"P_Code").AsString().trimmed();
        if (AskMsg(QStringLiteral("مطمئن به حذف اين پرسنل هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes)
            return;
        const TOpResult r = PersonnelPeer().remove(code, objectName());
        // The picker's own list changes only on success, while the shared list is refreshed on
        // every outcome except Failed.
        if (r.Ok())
            RefreshShared({&MsPersonnel}, objectName());
        if (r.kind != TOpResult::Failed)
            RefreshShared({&FDM1->TPersonnel}, objectName());
    }
}

// The level decides the editor's page, the parents filled in and the label written at the end; a
// value other than 2 or 3 is handled as a detail account.
void TFSelectTarafHesab::NewTreeAccount(int level)
{
    if (!allowed(UserAccess.F_Account.Has(TI_Create)))
        return;
    TFAccCode_NE editor(this);
    editor.SelectPage(level == 2 ? TFAccCode_NE::KollPage : level == 3 ? TFAccCode_NE::MoeinPage : TFAccCode_NE::TafzilPage);
    editor.FormKind = TAccFormKind::NewAccCode;
    // The parents the tree is walking are preselected.
    const QString parent = TreeParent() == u"0" ? QString() : TreeParent().trimmed();
    QString* parents[] = {&editor.ACCGroup, &editor.AccKoll, &editor.AccMoein};
    // An ancestor's code is the leading part of its descendants' codes, so each is cut from the
    // one parent code. For a detail account (4) with the tree under a general account, the group
    // and general codes are filled, and the subsidiary is skipped because the parent is too short.
    // At the groups the parent is empty and nothing is preselected.
    for (int l = 1; l <= 3 && l < level; ++l)
        if (parent.size() >= AccLevelLength(l))
            *parents[l - 1] = parent.left(AccLevelLength(l));
    TFormValue made;
    // A detail account under a subsidiary account with lines (-2) closes the editor.
    if (!CreateAccount(editor, objectName(), &made, true))
        return;
    // Reopens the level on show under the same parent, so an account made there appears. Before
    // the tree has been opened there is nothing to reload.
    if (treeOpen_)
        openTreeLevel(treeLevel_, TreeParent());
    // Follows the level asked for, which may differ from the level the tree is showing.
    QLabel* label = level == 2 ? L_Koll : level == 3 ? L_Moein : L_Tafzil;
    label->setText(made.SelectedAccCode);
}
