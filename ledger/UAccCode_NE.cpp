/*
 * Enters a new account or edits an existing one, on one page for each of three levels, with
 * choosers that narrow down the parent. A caller selects the page and sets the preset fields; the
 * next showing runs prepare, which plays the presets through chosen, the path a person's choice
 * takes as well. chosen opens the next chooser or, at the last one, has propose fill in a code.
 * pending_ tells a new task from the same dialog shown again, so entries survive a refused
 * attempt. CreateAccount repeats dialog and operation until the account is made or the attempt
 * ends.
 */
#include "ledger/UAccCode_NE.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UVisibilityGrant.h"
#include "ledger/UChart.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// What each chooser offers: the groups, the general accounts of a group, the subsidiary
// accounts of a general account; only the accounts the user may see.
const char* const kChooserSql[] = {
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Can_Child FROM dbo.V_Groh "
    "WHERE dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Can_Child FROM dbo.V_Koll "
    "WHERE P_Code = :P_Code AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Can_Child FROM dbo.V_Moein "
    "WHERE P_Code = :P_Code AND dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code) ORDER BY Acc_Code",
};
// The accounts of each page's level the user may see, for the check of a typed code.
const char* const kExistingSql[] = {
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name FROM dbo.V_Koll WHERE dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code)",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name FROM dbo.V_Moein WHERE dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code)",
    "SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name FROM dbo.V_Tafzil WHERE dbo.IsVisible((SELECT dbo.UserAccList(:ViAcc)), Acc_Code)",
};

// For a parent picked in the last chooser; kNoDetailsUnderCode is for a parent found from the
// digits of a typed code.
const QString kNoDetailsUnderChosen = QStringLiteral(
    "براي معيني که انتخاب نموده ايد امکان ايجاد تفصيل وجود ندارد\rلطفاً معين ديگري را انتخاب نماييد");
const QString kNoDetailsUnderCode =
    QStringLiteral("حسابي  معيني را که شما خواهان ايجاد تقضيل براي آن هستيد \rنمي توان داراي تفصيل باشد");

// The keypad's Enter carries KeypadModifier, which is masked out; with Shift, Ctrl or Alt the key
// does not count.
bool isEnter(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

TFAccCode_NE::TFAccCode_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FAccCode_NE"));
    setWindowTitle(QStringLiteral("ايجاد / اصلاح کدهاي حسابداري"));
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Ok->setAutoDefault(true);  // Enter in the name box moves here; Enter here confirms
    auto* root = new QVBoxLayout(this);
    L_Title = ui::Named(new QLabel(this), "L_Title");
    QFont tf = L_Title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    L_Title->setFont(tf);
    root->addWidget(L_Title);
    Pages = ui::Named(new QStackedWidget(this), "Pages");
    root->addWidget(Pages);
    root->addWidget(ButtonRow());

    buildPage(KollPage, QStringLiteral("حساب کل"), {QStringLiteral("گروه حساب :")},
              QStringLiteral("آخرين حساب ايجاد شده در گروه فوق:"));
    buildPage(MoeinPage, QStringLiteral("حساب معين"), {QStringLiteral("گروه حساب :"), QStringLiteral("حساب کل :")},
              QStringLiteral("آخرين حساب ايجاد شده در کل فوق :"));
    buildPage(TafzilPage, QStringLiteral("حساب تفصيل"),
              {QStringLiteral("گروه حساب :"), QStringLiteral("حساب کل :"), QStringLiteral("حساب معين :")},
              QStringLiteral("آخرين حساب ايجاد شده در حساب والد :"));
    // Needs the pages built above. It also sets pending_, so the first showing is prepared even if
    // nobody selects another page.
    SelectPage(KollPage);
}

// The number of captions decides how many choosers a page has: one, two or three. The chooser at
// depth d offers accounts of level d + 1, and the last one picks the direct parent of the page's
// account.
void TFAccCode_NE::buildPage(Page pg, const QString& caption, const QStringList& chooserCaptions, const QString& lastCaption)
{
    static const char* const pageNames[] = {"Tb_Koll", "Tb_Moein", "Tb_Tafzil"};
    static const char* const chooserNames[] = {"Group", "Koll", "Moein"};
    // Tb_Moein gives Moein, so that page's widgets are L_MoeinGroup, E_MoeinCode and so on.
    const QString prefix = QString::fromLatin1(pageNames[pg]).mid(3);
    TAccPage& p = pages_[size_t(pg)];
    // Groups are level 1 and have no page, so pages 0, 1 and 2 stand for levels 2, 3 and 4.
    p.level = int(pg) + 2;
    auto* box = new QGroupBox(caption, Pages);
    box->setObjectName(QString::fromLatin1(pageNames[pg]));
    p.page = box;
    auto* g = new QGridLayout(box);
    int row = 0;
    for (int d = 0; d < chooserCaptions.size(); ++d, ++row) {
        auto* chooser = new ui::LookupBox(box);
        chooser->setObjectName(QStringLiteral("L_") + prefix + QString::fromLatin1(chooserNames[d]));
        chooser->setMinimumWidth(260);
        chooser->installEventFilter(this);
        auto* list = new db::Query(nullptr, this);
        list->SetSQL(QString::fromLatin1(kChooserSql[d]));
        auto* code = new QLabel(box);
        code->setObjectName(chooser->objectName() + QStringLiteral("Code"));
        code->setMinimumWidth(110);
        code->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        code->setFrameShape(QFrame::StyledPanel);
        g->addWidget(new QLabel(chooserCaptions[d], box), row, 0);
        g->addWidget(chooser, row, 1);
        g->addWidget(code, row, 2);
        p.choosers << chooser;
        p.lists << list;
        p.codes << code;
        // The depth is captured but not the page: chosen works on the current page, whose choosers
        // are the ones a person can reach.
        connect(chooser, &ui::LookupBox::Chosen, this, [this, d] { chosen(d); });
    }
    p.code = new ui::DigitEdit(box);
    p.code->setObjectName(QStringLiteral("E_") + prefix + QStringLiteral("Code"));
    // The floor of 1 keeps the box able to take a digit should the level's length be 0.
    p.code->setMaxLength(std::max(AccLevelLength(p.level), 1));
    p.code->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("کد حساب :"), box), row, 0);
    g->addWidget(p.code, row++, 1);
    p.name = new QLineEdit(box);
    p.name->setObjectName(QStringLiteral("E_") + prefix + QStringLiteral("Name"));
    p.name->setMaxLength(100);
    p.name->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), box), row, 0);
    g->addWidget(p.name, row++, 1, 1, 2);
    p.last = new QLabel(box);
    p.last->setObjectName(QStringLiteral("L_") + prefix + QStringLiteral("Last"));
    p.last->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    g->addWidget(new QLabel(lastCaption, box), row, 0, 1, 2);
    g->addWidget(p.last, row++, 2);
    if (pg == MoeinPage) {
        p.canChild = new ui::RadioGroup(QStringLiteral("     امکان ايجاد تفضيل براي اين حساب    "),
                                        {QStringLiteral("اين حساب تفضيل پذير مي بــاشد"), QStringLiteral("اين حساب تفضيل پذير نمي باشد")},
                                        box);
        p.canChild->setObjectName(QStringLiteral("Rg_CanChild"));
        p.canChild->SetValues({true, false});
        // Item 1 carries the value false, so a new subsidiary account takes no detail accounts
        // until the person chooses otherwise.
        p.canChild->SetItemIndex(1);
        g->addWidget(p.canChild, row++, 0, 1, 3);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(row, 1);
    p.existing.SetSQL(QString::fromLatin1(kExistingSql[pg]));
    Pages->addWidget(box);
}

void TFAccCode_NE::SelectPage(Page p)
{
    page_ = p;
    Pages->setCurrentWidget(cur().page);
    // Makes the next showEvent run prepare. Fields set after this call and before the showing
    // therefore still count.
    pending_ = true;
}

// Just keeps the values; prepare puts them into the boxes. They are held apart from ACCGroup,
// AccKoll and AccMoein, which preset a new account.
void TFAccCode_NE::EditAccount(Page p, const QString& code, const QString& name, bool canChild, bool hasTurnover)
{
    SelectPage(p);
    FormKind = TAccFormKind::EditAccCode;
    edited_.code = code.trimmed();
    edited_.name = name.trimmed();
    edited_.canChild = canChild;
    edited_.turnover = hasTurnover;
}

// value() returns null for a depth the page does not have, so a caller can ask without knowing the
// page.
ui::LookupBox* TFAccCode_NE::Chooser(int depth) const { return cur().choosers.value(depth); }
int TFAccCode_NE::ChooserCount() const { return int(cur().choosers.size()); }
QLabel* TFAccCode_NE::ChooserCode(int depth) const { return cur().codes.value(depth); }
ui::DigitEdit* TFAccCode_NE::CodeBox() const { return cur().code; }
QLineEdit* TFAccCode_NE::NameBox() const { return cur().name; }
QLabel* TFAccCode_NE::LastCode() const { return cur().last; }
// Taken from the subsidiary page whichever page is current, as no other page has this choice.
ui::RadioGroup* TFAccCode_NE::CanChildChoice() const { return pages_[MoeinPage].canChild; }

QString TFAccCode_NE::levelWord() const
{
    static const char* const words[] = {"کل", "معين", "تفصيل"};
    return QString::fromUtf8(words[page_]);
}

// Hands an edit its new name and Can_Child, leaving the record's code as it was. For a new account
// it adds nothing, since CreateAccount builds its record from AccCode_NE_Value.
void TFAccCode_NE::Store(TRecord& r) const
{
    if (FormKind != TAccFormKind::EditAccCode)
        return;
    const TFormValue v = AccCode_NE_Value();
    r.Set(QStringLiteral("Acc_Name"), v.SelectedAccName);
    // The other levels offer no such choice, so they pass an empty value rather than true or
    // false.
    r.Set(QStringLiteral("Can_Child"), page_ == MoeinPage ? QVariant(v.SelectedCan_Child) : QVariant());
}

TFormValue TFAccCode_NE::AccCode_NE_Value() const
{
    TFormValue v;
    v.SelectedAccCode = cur().code->text().trimmed();
    v.SelectedAccName = cur().name->text().trimmed();
    // A general account is sent as taking children, a detail account as not, a subsidiary account
    // as chosen. The page is tested first because canChild is created on the subsidiary page
    // alone.
    v.SelectedCan_Child = page_ == KollPage || (page_ == MoeinPage && cur().canChild->Value().toBool());
    return v;
}

void TFAccCode_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    if (pending_) {
        // Cleared before the work, so showing the dialog again keeps what was typed. prepare has
        // to run from here and not from SelectPage, because propose does nothing while the dialog
        // is hidden.
        pending_ = false;
        prepare();
    } else if (refocus_) {
        refocus_->setFocus();  // shown again: where the person left it
    }
}

void TFAccCode_NE::done(int r)
{
    // Noted before the base class closes the dialog; showEvent gives the focus back if the same
    // entry is shown again.
    refocus_ = focusWidget();
    TEditDialog::done(r);
}

// Has no error handling of its own: prepare and chosen call it inside TryDatabase.
void TFAccCode_NE::openList(int depth, const QString& parent)
{
    db::Query* q = cur().lists[depth];
    q->SetConnection(&company());
    q->Close();
    q->ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
    // The groups' statement, depth 0, has no P_Code parameter.
    if (depth > 0)
        q->ParamByName(u"P_Code").SetAsString(parent);
    q->Open();
    cur().choosers[depth]->SetListSource(q, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                         {{QStringLiteral("Acc_Name"), QStringLiteral("عنوان")},
                                          {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
}

void TFAccCode_NE::prepare()
{
    const bool editing = FormKind == TAccFormKind::EditAccCode;
    static const char* const titles[2][3] = {{"ايجاد حساب کل", "ايجاد حساب معين", "ايجاد حساب تفصيل"},
                                             {"اصلاح مشخصات حساب کل", "اصلاح مشخصات حساب معين", "اصلاح مشخصات حساب تفصيل"}};
    L_Title->setText(QString::fromUtf8(titles[editing][page_]));
    TAccPage& p = cur();
    // One block covers the reads and the presets. If something fails, the presetting stops there,
    // and the steps after the block still set which controls are on.
    TryDatabase(objectName(), {}, [&] {
        p.existing.SetConnection(&company());
        p.existing.Close();
        p.existing.ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
        p.existing.Open();
        openList(0, {});
        // Clears what an earlier use of the page left in its choosers and opens the first one for
        // choice.
        emptied(0);
        // While set, chosen neither moves the focus nor drops a list open. It is reset after the
        // block, so a failed read cannot leave it set.
        presetting_ = true;
        // An edited account's parents are the beginnings of its own code, cut at each level's
        // length; a new account takes what the caller gave.
        const QString preset[] = {editing ? edited_.code.left(AccLevelLength(1)) : ACCGroup.trimmed(),
                                  editing ? edited_.code.left(AccLevelLength(2)) : AccKoll.trimmed(),
                                  editing ? edited_.code.left(AccLevelLength(3)) : AccMoein.trimmed()};
        // Runs from the top down because chosen(d) opens the list in which the next key is looked
        // up. The first empty or unknown key ends the loop, and the person chooses from there.
        for (int d = 0; d < p.choosers.size(); ++d) {
            if (preset[d].isEmpty() || !p.choosers[d]->SetKeyValue(preset[d]))
                break;
            chosen(d);
        }
    });
    presetting_ = false;
    // An edit cannot move an account, so its choosers are locked. For a new account a chooser is
    // open once the one above it has a choice.
    for (int d = 0; d < p.choosers.size(); ++d)
        p.choosers[d]->setEnabled(!editing && (d == 0 || p.choosers[d - 1]->HasChoice()));
    p.code->setEnabled(!editing);
    if (p.canChild) {
        p.canChild->SetValue(editing && edited_.canChild);
        // In an edit the choice can go from no to yes, and then just for an account without
        // turnover; one that already takes detail accounts cannot be switched back.
        p.canChild->setEnabled(!editing || (!edited_.canChild && !edited_.turnover));
    }
    if (editing) {
        p.code->setText(edited_.code);
        p.name->setText(edited_.name);
        p.name->setFocus();
    } else {
        // Presets that reach the last chooser make propose focus the name box; this moves the
        // start back to the first chooser, so the parents can still be changed.
        p.choosers.first()->setFocus();
    }
}

void TFAccCode_NE::chosen(int depth)
{
    TAccPage& p = cur();
    ui::LookupBox* chooser = p.choosers[depth];
    const QString code = chooser->KeyValue().toString().trimmed();
    // A choice without a key counts as clearing the chooser.
    if (code.isEmpty()) {
        emptied(depth);
        return;
    }
    // What lay below the chooser goes.
    for (int d = depth + 1; d < p.choosers.size(); ++d) {
        p.choosers[d]->setCurrentIndex(-1);
        p.choosers[d]->setEnabled(false);
        p.codes[d]->clear();
    }
    p.codes[depth]->setText(code);
    // The prefix that CheckCode compares a typed code with before it looks for an existing
    // account.
    p.within = code;
    // A code proposed earlier belongs to another parent and must not stay.
    resetCode();
    const bool parentOfPage = depth == p.choosers.size() - 1;
    if (!parentOfPage) {
        TryDatabase(objectName(), {}, [&] { openList(depth + 1, code); });
        ui::LookupBox* next = p.choosers[depth + 1];
        next->setEnabled(true);
        if (!presetting_) {
            // A person's choice leads straight to the next list. During presetting this would open
            // lists one after another while the dialog is still being filled.
            next->setFocus();
            next->DropDown();
        }
        return;
    }
    // Asked for new accounts alone, since an edited detail account already exists under its
    // parent. The return below skips propose, so the code box stays empty under such a parent.
    if (page_ == TafzilPage && FormKind == TAccFormKind::NewAccCode
        && !p.lists[depth]->Lookup(u"Acc_Code", {code}, u"Can_Child").toBool()) {
        ShowMsg(kNoDetailsUnderChosen);
        if (!presetting_)
            chooser->DropDown();
        return;
    }
    propose(code);
}

void TFAccCode_NE::emptied(int depth)
{
    TAccPage& p = cur();
    for (int d = depth; d < p.choosers.size(); ++d) {
        p.choosers[d]->setCurrentIndex(-1);
        // The emptied chooser stays open for a new choice; the deeper ones wait until it has one.
        p.choosers[d]->setEnabled(d == depth);
        p.codes[d]->clear();
    }
    // With no parent chosen the prefix test in CheckCode lets each code through to the lookup.
    p.within.clear();
    resetCode();
}

void TFAccCode_NE::resetCode()
{
    TAccPage& p = cur();
    p.last->clear();
    // Takes back the wider limit that propose may have set for an overlong proposal.
    p.code->setMaxLength(std::max(AccLevelLength(p.level), 1));
    if (FormKind == TAccFormKind::NewAccCode)
        p.code->clear();
}

void TFAccCode_NE::propose(const QString& parent)
{
    // An edit keeps its code, so nothing is proposed for it. Presets do get a proposal, because
    // prepare runs from showEvent, when the dialog already counts as visible.
    if (FormKind != TAccFormKind::NewAccCode || !isVisible())
        return;
    TAccPage& p = cur();
    TryDatabase(objectName(), {}, [&] {
        const QString last = LastChildAccCode(parent);
        p.last->setText(last);
        const QString next = NextAccCode(parent, last, p.level);
        // A proposal past the level's length (an own part used up to its nines) is shown
        // whole, for the length check to refuse rather than cut to an existing code.
        p.code->setMaxLength(std::max<int>(AccLevelLength(p.level), int(next.size())));
        // Comes after the limit, since a line edit cuts its text to the maximum length. If the
        // level has 4 digits and the proposal 5, the limit becomes 5, all five are shown, and
        // CheckCode refuses them because 5 is not 4.
        p.code->setText(next);
    });
    p.name->setFocus();
}

// Asks about the subsidiary account that begins the detail code. A null answer is not a refusal.
// Database errors are left to the callers, which wrap the call in TryDatabase.
bool TFAccCode_NE::refusesChildren(const QString& detailCode) const
{
    const QVariant can = FunctionValue(company(), QStringLiteral("AccCanChild"), {{"Acc_Code", detailCode.left(AccLevelLength(3))}});
    return !can.isNull() && !can.toBool();
}

void TFAccCode_NE::focusCode() { cur().code->setFocus(); }

// Runs when Enter is pressed in the code box: first the length, then whether the parent takes
// detail accounts, then whether the code exists. Validate does not call it, so a code confirmed
// without that Enter meets the length and duplicate checks in the operation.
bool TFAccCode_NE::CheckCode()
{
    TAccPage& p = cur();
    const QString code = p.code->text().trimmed();
    const int length = AccLevelLength(p.level);
    if (code.size() != length) {
        ShowMsg(QStringLiteral("در تعريف سطوح حسابداري طول کد %1 ").arg(levelWord()) + QString::number(length)
                + QStringLiteral(" تعريف شده است") + u'\r' + QStringLiteral("لطفا\" کد را به صورت صحيح وارد نماييد"));
        focusCode();
        p.code->selectAll();
        return false;
    }
    bool refused = false;
    QVariant stored;
    // A read that fails gives no verdict, so the check ends without moving on to the name.
    if (!TryDatabase(objectName(), {}, [&] {
            refused = page_ == TafzilPage && refusesChildren(code);
            if (!refused && code.startsWith(p.within) && p.existing.Active())
                stored = p.existing.Lookup(u"Acc_Code", {code}, u"Acc_Name");
        }))
        return false;
    if (refused) {
        ShowMsg(kNoDetailsUnderCode);
        focusCode();
        return false;
    }
    // Null stands for no such account, so the test is for null and not for an empty name.
    if (!stored.isNull()) {
        ShowMsg(QStringLiteral("اين حساب %1 قبلاً براي سيستم تعريف شده است!").arg(levelWord()));
        focusCode();
        p.name->setText(stored.toString().trimmed());
        const int own = AccLevelLength(p.level - 1);
        // Selects the account's own digits, so typing replaces them and keeps the parent's. If the
        // parent level has 3 digits and this one 5, the selection starts at position 3 and covers
        // 2.
        p.code->setSelection(own, int(code.size()) - own);
        return false;
    }
    // Drops the name of an existing account that an earlier, refused code may have put there.
    p.name->clear();
    p.name->setFocus();
    return true;
}

bool TFAccCode_NE::Validate()
{
    TAccPage& p = cur();
    if (p.code->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("لطفا\" کد حساب %1 را وارد نماييد").arg(levelWord()));
        focusCode();
        return false;
    }
    if (p.name->text().trimmed().isEmpty())
        return Refuse(p.name, QStringLiteral("لطفا\" نام حساب %1 را وارد نماييد").arg(levelWord()));
    bool refused = false;
    // Asked again although chosen looks at the picked parent, because the typed code may begin
    // with another subsidiary account. A failed call stops the confirmation just as a refusal
    // does.
    if (page_ == TafzilPage && FormKind == TAccFormKind::NewAccCode
        && (!TryDatabase(objectName(), {}, [&] { refused = refusesChildren(p.code->text().trimmed()); }) || refused)) {
        // After a failed call refused is still false, so this message appears for a real refusal
        // alone.
        if (refused)
            ShowMsg(kNoDetailsUnderCode);
        focusCode();
        return false;
    }
    return true;
}

bool TFAccCode_NE::eventFilter(QObject* o, QEvent* e)
{
    // The filter sits on the boxes of all three pages, but just those of the current page are
    // matched.
    TAccPage& p = cur();
    if (o == p.code && e->type() == QEvent::FocusIn) {
        // The person entering the code box starts a new code: the name goes (not when the
        // window or the program gives it the focus, after a check or showing again).
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (FormKind == TAccFormKind::NewAccCode
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
                || reason == Qt::ShortcutFocusReason))
            p.name->clear();
    } else if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (o == p.code && isEnter(k)) {
            CheckCode();
            // The key is consumed, so it cannot go on to the dialog's default button and confirm a
            // half-filled entry.
            return true;
        }
        if (o == p.name && isEnter(k)) {
            B_Ok->setFocus();
            return true;
        }
        // The cast serves the comparison alone: indexOf compares addresses and nothing is called
        // through the pointer, so an object that is no chooser simply gives -1.
        const int depth = int(p.choosers.indexOf(static_cast<ui::LookupBox*>(o)));
        if (depth >= 0) {
            ui::LookupBox* chooser = p.choosers[depth];
            if (k->key() == Qt::Key_Backspace) {
                emptied(depth);
                return true;
            }
            if (isEnter(k)) {
                // Confirms the choice already shown: the next chooser opens, or at the last one
                // the code is proposed anew.
                if (chooser->HasChoice())
                    chosen(depth);
                // Consumed without a choice too, so Enter on an empty chooser does not confirm the
                // dialog.
                return true;
            }
        }
    }
    return TEditDialog::eventFilter(o, e);
}

// Returns true once the account exists, and writes created, which may be null, in that case alone.
// The caller prepares the page, the kind and the presets first; the same dialog object serves each
// round.
bool CreateAccount(TFAccCode_NE& dlg, const QString& who, TFormValue* created, bool closeOnDetailParentLines)
{
    for (;;) {
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return false;
        const TFormValue v = dlg.AccCode_NE_Value();
        const TRecord rec{{QStringLiteral("Acc_Code"), v.SelectedAccCode},
                          {QStringLiteral("Acc_Name"), v.SelectedAccName},
                          {QStringLiteral("L_Bedeh"), v.SelectedL_Bedeh.ToString()},
                          {QStringLiteral("L_Bestan"), v.SelectedL_Bestan.ToString()},
                          {QStringLiteral("Can_Child"), v.SelectedCan_Child},
                          {QStringLiteral("ReadOnly"), v.SeletedReadOnly}};
        const TOpResult r = RunOperation(kNewAccCode, rec, who);
        if (r.Ok()) {
            // Done before returning, because the lists show just the accounts the user may see.
            // The account already exists by now, so a failed grant does not change the result.
            TryDatabase(who, kMsgDbError, [&] { GrantNewCode(TVisList::Acc, v.SelectedAccCode); });
            if (created)
                *created = v;
            return true;
        }
        // A database error (the duplicate code among them) was shown: the editor again.
        if (r.kind == TOpResult::Failed)
            continue;
        // Refusals from kNewAccNoChildren through kNewAccWrongLength bring the editor back with
        // its entries, as pending_ is clear by then; other codes end the attempt.
        if (r.code > kNewAccWrongLength || r.code < kNewAccNoChildren)
            return false;
        // The subsidiary account above the detail code has voucher lines: a new subsidiary
        // account under the same general account instead.
        if (r.code == kNewAccParentHasLines && dlg.CurrentPage() == TFAccCode_NE::TafzilPage) {
            if (closeOnDetailParentLines)
                return false;
            // Sets pending_, so the next round prepares the subsidiary page from the presets
            // below. They are cut from the refused detail code, and the proposal then continues
            // after the last subsidiary account of that general account.
            dlg.SelectPage(TFAccCode_NE::MoeinPage);
            dlg.FormKind = TAccFormKind::NewAccCode;
            dlg.ACCGroup = v.SelectedAccCode.left(AccLevelLength(1));
            dlg.AccKoll = v.SelectedAccCode.left(AccLevelLength(2));
            dlg.AccMoein.clear();
        }
    }
}
