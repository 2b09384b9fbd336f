/*
 * Enters or changes one voucher line in a modal dialog. EditLine or RepeatLine may fill the boxes
 * before it is shown, and Ftype "Edit" decides what FormShow locks. A typed or picked code lands
 * in SEdit1, whose change signal shows the account's path and balance; CodeEnter then checks that
 * it can be posted to. Two lists serve this: TAccCode has the whole chart for names, MsValid the
 * accounts open to posting. Confirm validates and closes with mrOk but does not save the line, so
 * the caller reads it through the value methods.
 */
#include "ledger/UNVoucher.h"
#include "platform/db/StoredProc.h"

#include "core/ErrorLog.h"
#include "core/UAccess.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UChart.h"
#include "ledger/USanad.h"
#include "ledger/USearchFreeTafzil.h"
#include "ledger/USearchGuyTafzil.h"
#include "ledger/UVoucherStore.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"
#include "shell/UDefined_Value.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) { return ui::PlainButton(parent, caption, name); }

const QString kWho = QStringLiteral("FNVoucher");

// Indexed by level minus one, so the order is group, general, subsidiary, detail.
const QString kLevelNotFound[] = {QStringLiteral("کد گروه صحيح نمي باشد"), QStringLiteral("کد کل صحيح نمي باشد"),
                                  QStringLiteral("کد معين صحيح نمي باشد"), QStringLiteral("کد تفصيل صحيح نمي باشد")};

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The code search over one level under a prefix; the row taken, or nothing.
std::optional<TAccountPick> searchCode(QWidget* owner, TSearchType type, const QString& filter, QWidget* below)
{
    const auto r = SearchAccountCode(owner, type, filter, below);
    if (!r)
        return std::nullopt;
    // The search has no note to offer, so that part of the pick stays empty.
    return TAccountPick{r->Acc_Code, r->Acc_Name, QString()};
}

// The free detail accounts of the cost centres; the account taken, or nothing.
std::optional<TAccountPick> pickFreeDetail(QWidget* owner)
{
    const auto c = ChooseFreeTafzil(owner);
    if (!c)
        return std::nullopt;
    return TAccountPick{c->Acc_Code, c->Acc_Name, QString()};
}

// Shows a refusal and focuses its box.
bool refuseAt(QWidget* box, const QString& text)
{
    // The result is false in each case, so a check can return the refusal directly. A disabled
    // box, such as the code of an edited line, gets the message without the focus.
    ShowMsg(text);
    if (box && box->isEnabled())
        box->setFocus();
    return false;
}

} // namespace

TFNVoucher::TFNVoucher(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FNVoucher"));
    setWindowTitle(QStringLiteral("ايجاد حساب جديد در سند"));
    setLayoutDirection(Qt::RightToLeft);

    SEdit1 = ui::Named(new QLineEdit(this), "SEdit1");
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    SEdit1->setMaxLength(20);
    Label3 = ui::Named(new QLabel(this), "Label3");
    Label3->setMinimumWidth(240);
    Label3->setFrameShape(QFrame::StyledPanel);
    B_ChangeCode = button(this, "B_ChangeCode", QStringLiteral("تغيير کد حساب"));
    LbGrohName = ui::Named(new QLabel(this), "LbGrohName");
    LbKollName = ui::Named(new QLabel(this), "LbKollName");
    LbMoeinName = ui::Named(new QLabel(this), "LbMoeinName");
    LbTafzilName = ui::Named(new QLabel(this), "LbTafzilName");
    CX_Mande = ui::Named(new QLabel(this), "CX_Mande");
    CX_Mande->setLayoutDirection(Qt::LeftToRight);
    CX_Mande->setMinimumWidth(110);
    CX_Mande->setFrameShape(QFrame::StyledPanel);
    LMande = ui::Named(new QLabel(this), "LMande");
    ListBox1 = ui::Named(new QListWidget(this), "ListBox1");
    // The row number is the side of the line: 0 debit, 1 credit. Side, SetSide and the limit check
    // rely on this order.
    ListBox1->addItems({QStringLiteral("بـــــــــدهکار"), QStringLiteral("بستانکــــــار")});
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Just high enough for both rows, since the scroll bars are off and a hidden row could not be
    // reached.
    ListBox1->setFixedSize(130, 2 * ListBox1->sizeHintForRow(0) + 2 * ListBox1->frameWidth() + 2);
    OEdit1 = ui::Named(new ui::CurrencyEdit(this), "OEdit1");
    Edit1 = ui::Named(new QLineEdit(this), "Edit1");
    Edit1->setMaxLength(240);
    B_Defined = button(this, "B_Defined", QStringLiteral("..."));
    B_Defined->setMaximumWidth(30);
    Edit2 = ui::Named(new QPlainTextEdit(this), "Edit2");
    Edit2->setMaximumHeight(56);
    ExtLookup1 = ui::Named(new QLineEdit(this), "ExtLookup1");
    // Never shown here: it only carries the cost centre from EditLine to CostCentreOrNull.
    ExtLookup1->hide();
    B_NewMoein = button(this, "B_NewMoein", QStringLiteral("ايجاد حساب معين جديد"));
    B_NewKoll = button(this, "B_NewKoll", QStringLiteral("ايجاد حساب کل جديد"));
    B_NewTafzil = button(this, "B_NewTafzil", QStringLiteral("ايجاد حساب تفضيل جديد"));
    B_Ok = button(this, "B_Ok", QStringLiteral("ذخيره"));
    B_Cancel = button(this, "B_Cancel", QStringLiteral("انصراف"));

    auto* g = new QGridLayout;
    ui::CaptionCells(g, this, 0, 0, {{QStringLiteral("کد حساب :"), SEdit1}});
    g->addWidget(Label3, 0, 2, 1, 2);
    g->addWidget(B_ChangeCode, 0, 4);
    const char* pathCaptions[] = {"گروه :", "کل :", "معين :", "تفضيل :"};
    QLabel* path[] = {LbGrohName, LbKollName, LbMoeinName, LbTafzilName};
    // Two captions with their names fit on a row: i = 0 goes to row 1, columns 0 and 1, and i = 3
    // to row 2, columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(pathCaptions[i]), this), 1 + i / 2, (i % 2) * 2);
        g->addWidget(path[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    ui::CaptionCells(g, this, 3, 0, {{QStringLiteral("مانده حساب :"), CX_Mande}});
    g->addWidget(LMande, 3, 2);
    ui::CaptionCells(g, this, 4, 0, {{QStringLiteral("مبلغ :"), OEdit1}});
    g->addWidget(new QLabel(QStringLiteral("ماهيت :"), this), 4, 2, Qt::AlignTrailing);
    g->addWidget(ListBox1, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("شرح :"), this), 5, 0);
    auto* desc = new QHBoxLayout;
    desc->addWidget(Edit1, 1);
    desc->addWidget(B_Defined);
    g->addLayout(desc, 5, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("توضيح :"), this), 6, 0, Qt::AlignTop);
    g->addWidget(Edit2, 6, 1, 1, 4);
    g->setColumnStretch(2, 1);

    auto* create = new QHBoxLayout;
    for (QPushButton* b : {B_NewMoein, B_NewKoll, B_NewTafzil})
        create->addWidget(b);
    create->addStretch();
    create->addWidget(B_Ok);
    create->addWidget(B_Cancel);

    SearchStrip = ui::Named(new QWidget(this), "SearchStrip");
    auto* s1 = new QHBoxLayout(SearchStrip);
    s1->setContentsMargins(0, 0, 0, 0);
    S_F5 = button(SearchStrip, "S_F5", QStringLiteral("F5 = جستجو در سطح خاص"));
    S_F6 = button(SearchStrip, "S_F6", QStringLiteral("F6 = جستجو در تمام کدها"));
    S_F7 = button(SearchStrip, "S_F7", QStringLiteral("F7 = جستجوي درختي"));
    for (QPushButton* b : {S_F5, S_F6, S_F7})
        s1->addWidget(b);
    auto* strip2 = new QWidget(this);
    auto* s2 = new QHBoxLayout(strip2);
    s2->setContentsMargins(0, 0, 0, 0);
    S_F3 = button(strip2, "S_F3", QStringLiteral("F3 = جستجوي در تفضيل هاي يگانه اشخاص"));
    S_F4 = button(strip2, "S_F4", QStringLiteral("F4 = جستجو در مراکز هزينه"));
    s2->addWidget(S_F3);
    s2->addWidget(S_F4);
    for (QPushButton* b : {S_F5, S_F6, S_F7, S_F3, S_F4})
        b->setFlat(true);

    auto* root = new QVBoxLayout(this);
    root->addLayout(g);
    root->addLayout(create);
    root->addWidget(SearchStrip);
    root->addWidget(strip2);

    // This signal also fires when the program sets the text, so picked and loaded codes show their
    // path and balance too.
    connect(SEdit1, &QLineEdit::textChanged, this, &TFNVoucher::CodeChanged);
    connect(B_Ok, &QPushButton::clicked, this, &TFNVoucher::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(B_ChangeCode, &QPushButton::clicked, this, &TFNVoucher::ChangeCode);
    connect(B_Defined, &QPushButton::clicked, this, &TFNVoucher::OpenDefinedValues);
    connect(B_NewMoein, &QPushButton::clicked, this, [this] { CreateAccount(3); });
    connect(B_NewKoll, &QPushButton::clicked, this, [this] { CreateAccount(2); });
    connect(B_NewTafzil, &QPushButton::clicked, this, [this] { CreateAccount(4); });
    const std::pair<QPushButton*, int> strips[] = {
        {S_F5, Qt::Key_F5}, {S_F6, Qt::Key_F6}, {S_F7, Qt::Key_F7}, {S_F3, Qt::Key_F3}, {S_F4, Qt::Key_F4}};
    for (const auto& [b, key] : strips)
        connect(b, &QPushButton::clicked, this, [this, key = key] { SearchKey(key); });
    // textEdited reports only what the user types, so the setText below does not start another
    // completion.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // The flag is set by the event filter for a full stop or Backspace and holds for one
        // change. Without it a deleted ending would be completed again at once.
        if (skipCompletion_ || typed.isEmpty() || !FDM2) {
            skipCompletion_ = false;
            return;
        }
        const TDefinedValueKind& kind = DefinedValueKind(DFT_Article);
        QString found;
        TryDatabase(kWho, QString(), [&] { found = FDM2->Search(typed, kind.Kind, kind.Typ, QStringLiteral("Name")); });
        if (found.size() > typed.size()) {
            edFromCode = true;
            Edit1->setText(found);
            // Selects the added part backwards, leaving the cursor after the typed text. With 3
            // characters typed and 10 found this is setSelection(10, -7): characters 4 to 10 are
            // selected and the next key replaces them.
            Edit1->setSelection(found.size(), typed.size() - found.size());
            edFromCode = false;
        }
    });
    // Done once all the boxes and buttons exist, because a child created later would not be
    // filtered. This is what makes the function keys work wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    openQueries();
}

TFNVoucher::~TFNVoucher() = default;

int TFNVoucher::ShowModal() { return ui::ExecModal(*this); }

void TFNVoucher::openQueries()
{
    // Without the data module both lists stay closed, and the code checks treat a closed list as
    // "not found".
    if (!FDM1)
        return;
    TAccCode.SetConnection(&FDM1->MSConnection1);
    // Every level is read and the user's visibility is not applied, because the path needs the
    // names of the upper levels as well.
    TAccCode.SetSQL(QStringLiteral("SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, coalesce(Bedeh, 0) AS Bedeh, "
                                   "coalesce(Bestan, 0) AS Bestan FROM dbo.Accounting_Code ORDER BY Acc_Code"));
    MsValid.SetConnection(&FDM1->MSConnection1);
    // An account can be posted to from level 3 down when it has no children, so a subsidiary
    // account without details qualifies. The user's account list narrows this further.
    MsValid.SetSQL(QStringLiteral(
        "SELECT a.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, coalesce(btrim(a.Desc_In_Sanad), '') AS Desc_In_Sanad "
        "FROM dbo.Accounting_Code a WHERE a.Acc_Level >= 3 AND NOT a.Has_Child "
        "AND dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code) ORDER BY a.Acc_Code"));
    TryDatabase(kWho, QString(), [this] {
        // This method also runs after an account is created, so both lists must be read anew and
        // not just opened.
        TAccCode.Reopen();
        MsValid.Close();
        BindParams(MsValid, {{"ViAcc", Session().VisAcc}});
        MsValid.Open();
    });
}

// ---------------------------------------------------------------------------------------
// The line's values

QString TFNVoucher::Code() const { return SEdit1->text().trimmed(); }
// Gives -1 while no side is chosen, which the validation refuses.
int TFNVoucher::Side() const { return ListBox1->currentRow(); }
void TFNVoucher::SetSide(int side) { ListBox1->setCurrentRow(side); }
// An amount that cannot be read counts as zero here; the validation asks the box itself, to tell
// the cases apart.
Currency TFNVoucher::Amount() const { return OEdit1->TryValue().value_or(Currency()); }
QString TFNVoucher::Note() const { return Edit1->text().trimmed(); }
QVariant TFNVoucher::CommentOrNull() const
{
    // A comment of blanks only becomes null. Any other comment is passed on as typed, with its
    // spaces and line breaks.
    const QString c = Edit2->toPlainText();
    return c.trimmed().isEmpty() ? QVariant() : QVariant(c);
}
QVariant TFNVoucher::CostCentreOrNull() const
{
    const QString c = ExtLookup1->text().trimmed();
    return c.isEmpty() ? QVariant() : QVariant(c);
}

void TFNVoucher::RepeatLine(db::DataSet& line, const QString& lastNote, Currency lastPrice)
{
    SEdit1->setText(line.FieldByName(u"Acc_Code").AsString().trimmed());
    SEdit1->setEnabled(false);
    // Must follow the setText on the code, whose change signal clears this label first.
    Label3->setText(line.FieldByName(u"Acc_Name").AsString().trimmed());
    Edit1->setText(lastNote.isEmpty() ? line.FieldByName(u"NOTE").AsString() : lastNote);
    const Currency bes = line.FieldByName(u"BESTAN").AsCurrency();
    const Currency bed = line.FieldByName(u"BEDEH").AsCurrency();
    const db::Field* automatic = line.FindField(u"Auto_Create");
    // For an automatically created line only the amount is proposed and no side is set. FindField
    // allows for a data set without this column.
    if (automatic && automatic->AsBoolean()) {
        OEdit1->SetValue(lastPrice);
        return;
    }
    SetSide(bes > Currency() ? 1 : 0);
    // The last price wins over the line's own amount. A line with 500 on the debit side gives 500
    // when lastPrice is zero and 200 when it is 200; the side comes from the line either way.
    OEdit1->SetValue(lastPrice != Currency() ? lastPrice : bes > Currency() ? bes : bed);
}

void TFNVoucher::EditLine(db::DataSet& line)
{
    // Set before the dialog is shown, since FormShow reads it to choose between a new and an
    // edited line.
    Ftype = QStringLiteral("Edit");
    SEdit1->setText(line.FieldByName(u"Acc_Code").AsString().trimmed());
    Label3->setText(line.FieldByName(u"Acc_Name").AsString().trimmed());
    SetSide(line.FieldByName(u"Type").AsBoolean() ? 1 : 0);
    const Currency bed = line.FieldByName(u"BEDEH").AsCurrency();
    OEdit1->SetValue(bed >= Currency(1) ? bed : line.FieldByName(u"BESTAN").AsCurrency());
    // The column may be absent or null; the hidden box then keeps what it had.
    if (const db::Field* c = line.FindField(u"ExpenseCenter"); c && !c->IsNull())
        ExtLookup1->setText(c->AsString());
    Edit2->setPlainText(line.FieldByName(u"Comment").AsString());
    Edit1->setText(line.FieldByName(u"NOTE").AsString());
}

// ---------------------------------------------------------------------------------------
// Showing

void TFNVoucher::FormShow()
{
    const bool edit = Ftype == u"Edit";
    if (!edit) {
        B_ChangeCode->hide();
        B_Ok->setText(QStringLiteral("ذخيره"));
    } else {
        // The side and the account need both the user's right and an editable record, the amount
        // only the latter. The description and the comment are left as they are, so they can still
        // be changed on a locked record.
        const bool mayChange = UserAccess.FGM_ChangeArticleType;
        ListBox1->setEnabled(mayChange && Can_Edit_Record);
        B_ChangeCode->setEnabled(mayChange && Can_Edit_Record);
        OEdit1->setEnabled(Can_Edit_Record);
        SEdit1->setEnabled(false);
        ExtLookup1->setEnabled(false);
        SearchStrip->setEnabled(false);
        B_Ok->setText(QStringLiteral("اصلاح"));
        // Taken after EditLine has filled the boxes and before the user can change them. Validate
        // compares with these values to find out whether the line still counts on the same account
        // and side.
        originalCode_ = Code();
        originalSide_ = Side();
        originalAmount_ = Amount();
    }
    focusFirst();
}

void TFNVoucher::focusFirst()
{
    // Falls through to the first box that can take the focus: the code is disabled on an edited or
    // repeated line, the amount on a locked record.
    if (SEdit1->isEnabled())
        SEdit1->setFocus();
    else if (OEdit1->isEnabled())
        OEdit1->setFocus();
    else
        Edit1->setFocus();
}

bool TFNVoucher::refuse(QWidget* box, const QString& text) { return refuseAt(box, text); }

// ---------------------------------------------------------------------------------------
// The code

void TFNVoucher::CodeChanged()
{
    const QString code = SEdit1->text().trimmed();
    Label3->clear();
    if (code.isEmpty()) {
        for (QLabel* l : {LbGrohName, LbKollName, LbMoeinName, LbTafzilName})
            l->clear();
        return;
    }
    for (int lvl = 1; lvl <= 4; ++lvl) {
        // Only a code as long as one of the levels is looked up, so half-typed codes cause no
        // message. If the lengths were 2, 4, 6 and 10, typing a third digit would do nothing and
        // the fourth would look up level 2.
        if (code.size() != AccLevelLength(lvl))
            continue;
        if (!TAccCode.Active() || !TAccCode.Locate(u"Acc_Code", code)) {
            ShowMsg(kLevelNotFound[lvl - 1]);
            // Selects just the wrong part, so that typing replaces it and keeps the rest. With
            // lengths 2 and 4, a wrong second level selects two characters from position 2.
            if (lvl == 1)
                SEdit1->setSelection(0, AccLevelLength(1));
            else if (lvl == 2)
                SEdit1->setSelection(AccLevelLength(1), AccLevelLength(2) - AccLevelLength(1));
            return;
        }
        showPathAndBalance(code);
        SEdit1->end(false);
        return;
    }
}

void TFNVoucher::showPathAndBalance(const QString& code)
{
    QLabel* path[] = {LbGrohName, LbKollName, LbMoeinName, LbTafzilName};
    for (int lvl = 1; lvl <= 4; ++lvl) {
        const int len = AccLevelLength(lvl);
        // Stays empty for levels deeper than the code, which clears names left from a longer code.
        // The length test skips a level without a length.
        QString name;
        if (len > 0 && code.size() >= len && TAccCode.Locate(u"Acc_Code", code.left(len)))
            name = TAccCode.FieldByName(u"Acc_Name").AsString();
        path[lvl - 1]->setText(name);
    }
    // The loop has moved the data set to other rows, so the account itself must be found again
    // before its name is read.
    if (!TAccCode.Locate(u"Acc_Code", code))
        return;
    Label3->setText(TAccCode.FieldByName(u"Acc_Name").AsString());
    // The balance as it is now.
    Currency bed, bes;
    // Asked from the database each time, because the totals in TAccCode are as old as its last
    // reading. An answer without rows leaves both sums at zero.
    TryDatabase(kWho, QString(), [&] {
        db::StoredProc q(&FDM1->MSConnection1);
        q.SetStoredProcName(QStringLiteral("AccountTotals"));
        BindParams(q, {{"Acc_Code", code}});
        q.Open();
        if (!q.IsEmpty()) {
            bed = q.FieldByName(u"Bedeh").AsCurrency();
            bes = q.FieldByName(u"Bestan").AsCurrency();
        }
    });
    // The balance is shown without a sign and the label tells its side: debit 300 and credit 500
    // give 200 with the credit label, the reverse gives 200 with the debit label.
    if (bes > bed) {
        CX_Mande->setText(CurrToGroupedStr(bes - bed));
        LMande->setText(QStringLiteral("بس"));
    } else if (bes == bed) {
        CX_Mande->setText(QStringLiteral("0"));
        LMande->setText(QStringLiteral("ندارد"));
    } else {
        CX_Mande->setText(CurrToGroupedStr(bed - bes));
        LMande->setText(QStringLiteral("بد"));
    }
}

void TFNVoucher::fillDescription(const QString& defaultNote)
{
    const QString d = defaultNote.trimmed(), n = Last_Note.trimmed();
    // The account's own default text comes first, then the last note after a space. When both are
    // empty the box keeps its text.
    if (!d.isEmpty() && !n.isEmpty())
        Edit1->setText(d + u' ' + n);
    else if (!d.isEmpty())
        Edit1->setText(d);
    else if (!n.isEmpty())
        Edit1->setText(n);
}

void TFNVoucher::CodeEnter()
{
    const QString code = Code();
    if (code.isEmpty()) {
        refuse(SEdit1, kMsgEnterCode);
        return;
    }
    // Stricter than CodeChanged: a group code is found there and shows its path, but is refused
    // here because no line can be posted to it.
    if (!MsValid.Active() || !MsValid.Locate(u"Acc_Code", code)) {
        refuse(SEdit1, kMsgLastLevelOnly);
        return;
    }
    Label3->setText(MsValid.FieldByName(u"Acc_Name").AsString());
    fillDescription(MsValid.FieldByName(u"Desc_In_Sanad").AsString());
    OEdit1->setFocus();
}

// The code must be open to change and either empty or numeric, since F5 takes its digits as a
// prefix.
bool TFNVoucher::codeSearchable() const { return SEdit1->isEnabled() && (Code().isEmpty() || IsNumericText(Code())); }

void TFNVoucher::SearchKey(int key)
{
    if (!codeSearchable())
        return;
    switch (key) {
    case Qt::Key_F5: {
        // The number of digits typed tells which level is wanted, and the last complete level is
        // the filter. With lengths 2, 4, 6 and 10, three digits search the second level under the
        // first two, and a full code of ten searches the details under its first six.
        const int n = int(Code().size());
        const int l1 = AccLevelLength(1), l2 = AccLevelLength(2), l3 = AccLevelLength(3), l4 = AccLevelLength(4);
        if (n < l1) {
            SearchType = TSearchType::SGoroh;
            SearchFilter.clear();
        } else if (n < l2) {
            SearchType = TSearchType::SKoll;
            SearchFilter = Code().left(l1);
        } else if (n < l3) {
            SearchType = TSearchType::SMoein;
            SearchFilter = Code().left(l2);
        } else if (n <= l4) {
            SearchType = TSearchType::STafzil;
            SearchFilter = Code().left(l3);
        } else {
            SearchFilter.clear();
        }
        codeSearch(SearchType, SearchFilter);
        break;
    }
    // Searches all the codes, so whatever has been typed is ignored.
    case Qt::Key_F6:
        SearchType = TSearchType::AllCode;
        SearchFilter.clear();
        codeSearch(SearchType, SearchFilter);
        break;
    case Qt::Key_F7: treePick(false); break;
    case Qt::Key_F3: {
        // A pick from here or from the cost centres only fills the code box. Whether it can be
        // posted to is checked when Enter is pressed there or the line is confirmed.
        TFSearchGuyTafzil f(this);
        if (f.ShowModal() == mrOk)
            takePicked(f.AccCode(), f.AccName());
        break;
    }
    case Qt::Key_F4:
        if (const auto p = pickFreeDetail(this))
            takePicked(p->code, p->name);
        break;
    default: break;
    }
}

void TFNVoucher::takePicked(const QString& code, const QString& name)
{
    SEdit1->setText(code.trimmed());
    // Set after the code, because the code's change signal clears the label.
    Label3->setText(name.trimmed());
    SEdit1->setFocus();
    SEdit1->end(false);
}

void TFNVoucher::codeSearch(TSearchType type, const QString& filter)
{
    // Repeats until the user takes an account that can be posted to or cancels. Picking a group,
    // for example, shows the message, empties the code and opens the search again.
    for (;;) {
        const auto r = searchCode(this, type, filter, SEdit1);
        if (!r)
            return;
        SEdit1->setText(r->code);
        Label3->setText(r->name);
        if (MsValid.Active() && MsValid.Locate(u"Acc_Code", r->code)) {
            // Does the rest of the work as if Enter had been pressed: the description is filled
            // and the focus moves to the amount.
            CodeEnter();
            return;
        }
        ShowMsg(kMsgLastLevelOnly);
        SEdit1->clear();
    }
}

void TFNVoucher::treePick(bool fromChangeButton)
{
    const auto p = PickAccount(this, QString(), true, SEdit1);
    SEdit1->setText(p ? p->code : QString());
    Label3->setText(p ? p->name : QString());
    Edit1->setText(p ? p->note : QString());
    // The change button is used on an edited line, where the code box is disabled, so the focus
    // goes to the amount or, if that is locked too, to the description.
    if (fromChangeButton) {
        if (OEdit1->isEnabled())
            OEdit1->setFocus();
        else
            Edit1->setFocus();
    } else if (p) {
        OEdit1->setFocus();
    } else {
        SEdit1->setFocus();
    }
}

void TFNVoucher::ChangeCode() { treePick(true); }

// ---------------------------------------------------------------------------------------
// Creating an account

void TFNVoucher::CreateAccount(int level)
{
    // Tested before the editor is built, so a user without the right sees only the refusal.
    if (!UserAccess.F_Account.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TFAccCode_NE editor(this);
    editor.SelectPage(level == 2 ? TFAccCode_NE::KollPage : level == 3 ? TFAccCode_NE::MoeinPage : TFAccCode_NE::TafzilPage);
    editor.FormKind = TAccFormKind::NewAccCode;
    // Receives the code of the new account. The call below needs the leading colons, since the
    // plain name would mean this method.
    TFormValue made;
    // The cycle says "کد جديد ايجاد شد" and gives the code to the users' lists; a detail
    // account whose subsidiary has lines (-2) closes the editor here.
    if (!::CreateAccount(editor, kWho, &made, true))
        return;
    // The lists must be read before the code is set: setText starts a lookup in TAccCode, and the
    // new account would be reported as not found.
    openQueries();
    SEdit1->setText(made.SelectedAccCode);
}

// ---------------------------------------------------------------------------------------
// The description

void TFNVoucher::OpenDefinedValues()
{
    TFDefined_Value dlg(this);
    dlg.Defined_Value_Type = DFT_Article;
    // The editor starts from the present description, which stays untouched unless the dialog is
    // accepted.
    dlg.cxTextEdit1->setText(Edit1->text());
    if (dlg.ShowModal() != mrOk)
        return;
    QString v;
    dlg.GetValue(v);
    Edit1->setText(v);
    Edit1->end(false);
}

void TFNVoucher::DescriptionInsert()
{
    // A number in the box is taken as the number of a stored description and replaced by its text.
    // Anything else, or an empty box, opens the list of descriptions.
    const QString t = Edit1->text().trimmed();
    if (!t.isEmpty() && IsNumericText(t) && FDM2) {
        const TDefinedValueKind& kind = DefinedValueKind(DFT_Article);
        QString found;
        TryDatabase(kWho, QString(), [&] { found = FDM2->Search(t, kind.Kind, kind.Typ, QStringLiteral("Num")); });
        Edit1->setText(found);
        Edit1->end(false);
        return;
    }
    OpenDefinedValues();
}

// ---------------------------------------------------------------------------------------
// Confirming

bool ValidateVoucherLine(const TLineBoxes& b, Currency without)
{
    // The checks run in a fixed order and the first one that fails gives the only message, so the
    // user corrects one box at a time.
    const auto refuse = refuseAt;
    const QString code = b.code->text().trimmed();
    std::optional<TPostableAccount> acc;
    // The account is read afresh instead of being taken from the dialog's lists. A failed reading
    // also refuses the line, while an empty code skips the reading and gets its own message below.
    if (!code.isEmpty() && !TryDatabase(kWho, QString(), [&] { acc = FindPostableAccount(code); }))
        return false;
    if (!code.isEmpty() && !acc)
        return refuse(b.code, kMsgLastLevelOnly);
    if (code.isEmpty())
        return refuse(b.code, kMsgCodeRequired);
    // From here on acc holds an account, which the limit check at the end depends on.
    if (b.name->text().trimmed().isEmpty())
        return refuse(b.code, kMsgCodeWrong);
    const auto amount = b.amount->TryValue();
    // An unreadable amount and zero share one message; a negative one has its own and is selected
    // for retyping.
    if (!amount || *amount == Currency())
        return refuse(b.amount, kMsgAmountRequired);
    if (*amount < Currency()) {
        refuse(b.amount, kMsgNegativeAmount);
        b.amount->selectAll();
        return false;
    }
    if (b.note->text().trimmed().isEmpty())
        return refuse(b.note, kMsgNoteRequired);
    const int side = b.side->currentRow();
    if (side < 0) {
        refuse(b.side, kMsgChooseSide);
        // Debit is preselected after the refusal, so confirming again without a choice takes the
        // line as debit.
        b.side->setCurrentRow(0);
        return false;
    }
    // Comes last because it needs the account, the side and a positive amount, all of which are
    // certain only now. An empty text means that no limit is broken.
    if (const QString limit = LimitRefusal(*acc, side, *amount, without); !limit.isEmpty())
        return refuse(b.amount, limit);
    return true;
}

bool TFNVoucher::Validate()
{
    // A changed line on the same account and side is in the totals already.
    const bool same = Ftype == u"Edit" && Code() == originalCode_ && Side() == originalSide_;
    // If a line of 100 is changed to 150 on the same account and side, 100 is passed as the part
    // already counted. If the account or the side has changed, or the line is new, zero is passed.
    return ValidateVoucherLine({SEdit1, Label3, OEdit1, Edit1, ListBox1}, same ? originalAmount_ : Currency());
}

void TFNVoucher::Confirm()
{
    if (Validate())
        done(mrOk);
}

// ---------------------------------------------------------------------------------------
// Keys

void TFNVoucher::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFNVoucher::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // Function keys count only without Ctrl, Alt and Shift, so combinations such as Alt+F4 keep
    // their usual meaning.
    const bool bare = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (key == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (bare && (key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7)) {
        // The key is used up even when SearchKey declines because the code is locked, so the box
        // with the focus does not see it.
        SearchKey(key);
        return true;
    }
    if (o == Edit1 && bare) {
        if (key == Qt::Key_Insert) {
            DescriptionInsert();
            return true;
        }
        // Only sets the flag. The key itself still goes on to the box, whose change then skips the
        // completion once.
        if ((key == Qt::Key_Period || k->text() == u"." || key == Qt::Key_Backspace) && !Edit1->text().isEmpty())
            skipCompletion_ = true;
    }
    if (!isEnter(k))
        return QDialog::eventFilter(o, e);
    // Enter leads through the line: code, amount, side, description, comment, save button. In the
    // comment it therefore moves on and does not start a new line.
    if (o == SEdit1)
        CodeEnter();
    else if (o == OEdit1) {
        // On an edited line Enter passes over the side and leaves it as loaded; otherwise debit is
        // set as the starting choice and the list gets the focus.
        if (Ftype == u"Edit")
            Edit1->setFocus();
        else {
            SetSide(0);
            ListBox1->setFocus();
        }
    } else if (o == ListBox1)
        Edit1->setFocus();
    else if (o == Edit1) {
        Edit2->setFocus();
        Edit2->moveCursor(QTextCursor::End);
    } else if (o == Edit2)
        B_Ok->setFocus();
    else if (o == B_Ok)
        Confirm();
    else
        return QDialog::eventFilter(o, e);
    // Handled here, so Enter does not reach QDialog, which could press a default button with it.
    return true;
}
