/*
 * Lets the user tick several cheques of a list and stores them together as lines of the document
 * ResidVajhID. The rows are copied from the query into MtList, where the ticks live; Assign
 * collects the ticked rows, runs them as one batch and reads the list again through reopen.
 * ApplyRange narrows the list by replacing the filter in list_ before the same reopen. Search only
 * moves the cursor, and keeps its place in NewSearch and LastSearchRow between calls. The dialog
 * stays open after a batch, so the parent is told to refresh after each one and not at closing.
 */
#include "treasury/UVajhVosoli.h"

#include "core/UBaseForm.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/db/Query.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhOdati.h"
#include "treasury/UVajhParent.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name under which this dialog's database calls and batches are run.
const QString kWho = QStringLiteral("FVajhVosoli");

} // namespace

// The request is taken by const reference and kept as the dialog's own copy, so the filters set
// later do not reach the caller. The parent may be null; Assign then skips the refresh.
TFVajhVosoli::TFVajhVosoli(QWidget* owner, TVajhLineParent* parent, const TChequeListRequest& list, VMF_Kind kind)
    : QDialog(owner ? owner : ui::DialogParent()), ResidVajhID(list.tmpId), AccCodeTarafHesab(list.party), KindMainForm(kind),
      parent_(parent), list_(list)
{
    setObjectName(QStringLiteral("FVajhVosoli"));
    setWindowTitle(QStringLiteral("انتخاب چک جهت واگذاري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    // The range.
    auto* range = new QGroupBox(QStringLiteral("محدوده چکها"), this);
    auto* rg = new QGridLayout(range);
    EdAzDate = ui::Named(new ui::SolarDateEdit(range, ui::SolarDateEdit::Entry::AfterCentury), "EdAzDate");
    EdTaDate = ui::Named(new ui::SolarDateEdit(range, ui::SolarDateEdit::Entry::AfterCentury), "EdTaDate");
    // Both dates start with the century digits alone, and the user types the rest. ApplyRange
    // takes a date only when IsValid accepts it, so a box left unfinished sets no limit.
    EdAzDate->setText(QStringLiteral("14"));
    EdTaDate->setText(QStringLiteral("14"));
    EdMablagh = ui::Named(new ui::CurrencyEdit(range), "EdMablagh");
    Rb_Smaller = ui::Named(new QRadioButton(QStringLiteral("کوچکتر"), range), "Rb_Smaller");
    Rb_Equal = ui::Named(new QRadioButton(QStringLiteral("مساوي"), range), "Rb_Equal");
    Rb_Greater = ui::Named(new QRadioButton(QStringLiteral("بزرگتر"), range), "Rb_Greater");
    auto* compare = new QButtonGroup(range);
    for (QRadioButton* b : {Rb_Smaller, Rb_Equal, Rb_Greater})
        compare->addButton(b);
    Rb_Equal->setChecked(true);
    EdSahebCode = ui::Named(new QLineEdit(range), "EdSahebCode");
    // The payer's code and name are filled by ChoosePayer alone, which keeps the two boxes in
    // step.
    EdSahebCode->setReadOnly(true);
    EdSahebCode->setLayoutDirection(Qt::LeftToRight);
    EdSahebName = ui::Named(new QLineEdit(range), "EdSahebName");
    EdSahebName->setReadOnly(true);
    B_SahebCode = ui::Named(new QToolButton(range), "B_SahebCode");
    B_SahebName = ui::Named(new QToolButton(range), "B_SahebName");
    for (QToolButton* b : {B_SahebCode, B_SahebName}) {
        b->setText(QStringLiteral("..."));
        // A click on these buttons leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("اجراي محدوده"), range), "dxButton1");
    dxButton4 = ui::Named(new QPushButton(QStringLiteral("حذف محدوده"), range), "dxButton4");
    rg->addWidget(new QLabel(QStringLiteral("از تاريخ :"), range), 0, 0);
    rg->addWidget(EdAzDate, 0, 1);
    rg->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), range), 0, 2);
    rg->addWidget(EdTaDate, 0, 3);
    rg->addWidget(new QLabel(QStringLiteral("مبلغ :"), range), 1, 0);
    rg->addWidget(EdMablagh, 1, 1);
    auto* cmp = new QHBoxLayout;
    for (QRadioButton* b : {Rb_Smaller, Rb_Equal, Rb_Greater})
        cmp->addWidget(b);
    rg->addLayout(cmp, 1, 2, 1, 2);
    rg->addWidget(new QLabel(QStringLiteral("صاحب چک :"), range), 2, 0);
    auto* owner1 = new QHBoxLayout;
    owner1->addWidget(EdSahebCode);
    owner1->addWidget(B_SahebCode);
    rg->addLayout(owner1, 2, 1);
    auto* owner2 = new QHBoxLayout;
    owner2->addWidget(EdSahebName, 1);
    owner2->addWidget(B_SahebName);
    rg->addLayout(owner2, 2, 2, 1, 2);
    rg->addWidget(dxButton1, 0, 4);
    rg->addWidget(dxButton4, 1, 4);
    rg->setColumnStretch(5, 1);
    v->addWidget(range);

    // The search.
    auto* find = new QHBoxLayout;
    Co_Filter = ui::Named(new QComboBox(this), "Co_Filter");
    // The order of these items is the index that searchField and Search go by; a new or moved item
    // has to be changed there too.
    Co_Filter->addItems({QStringLiteral("شماره چك "), QStringLiteral("پشت نمره"), QStringLiteral("شماره رسید")});
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    SpeedButton1 = ui::Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("جستجو  F6"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    find->addWidget(new QLabel(QStringLiteral("جستجو بر حسب :"), this));
    find->addWidget(Co_Filter);
    find->addWidget(EdSearch);
    find->addWidget(SpeedButton1);
    find->addStretch(1);
    v->addLayout(find);

    // The list with its ticks.
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    // Sel is the one column whose last flag is false, so it alone takes input. Assign also reads
    // Ch_AutoId, which has no column here but must be in the data set.
    cxGrid1->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, false},
                         {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نمره"), 80, true, true},
                         {QStringLiteral("Status"), QStringLiteral("وضعيت"), 90, true, true},
                         {QStringLiteral("Nu_Vajh"), QStringLiteral(" شماره وجه  "), 80, true, true},
                         {QStringLiteral("AccName"), QStringLiteral("پرداخت کننده"), 150, true, true},
                         {QStringLiteral("Shdate"), QStringLiteral("تاريخ"), 85, true, true},
                         {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 120, true, true},
                         {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 140, true, true},
                         {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 100, true, true},
                         {QStringLiteral("Ch_BrCode"), QStringLiteral("کد شعبه"), 70, false, true},
                         {QStringLiteral("Ch_BrName"), QStringLiteral("نام شعبه"), 100, false, true},
                         {QStringLiteral("Ch_City"), QStringLiteral("شهر"), 80, false, true}});
    cxGrid1->SetEditable(true);   // the tick column alone
    cxGrid1->SetDataSet(&MtList);
    cxGrid1->setMinimumSize(940, 300);
    v->addWidget(cxGrid1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = ui::Named(new QPushButton(QStringLiteral("واگذاري چک   Ctrl+S"), this), "BitBtn1");
    B_Return = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Return");
    for (QPushButton* b : {BitBtn1, B_Return, dxButton1, dxButton4}) {
        // Without this Enter could press a button of the dialog; eventFilter gives Enter its own
        // meaning in each box and in the grid.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    buttons->addWidget(BitBtn1);
    buttons->addWidget(B_Return);
    v->addLayout(buttons);
    ApplyDefaultGridStyle(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TFVajhVosoli::Assign);
    connect(B_Return, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { ApplyRange(); });
    connect(dxButton4, &QPushButton::clicked, this, &TFVajhVosoli::ClearRange);
    connect(B_SahebCode, &QToolButton::clicked, this, &TFVajhVosoli::ChoosePayer);
    connect(B_SahebName, &QToolButton::clicked, this, &TFVajhVosoli::ChoosePayer);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFVajhVosoli::Search);
    // Other text means another search, so the next one begins at the first row and not after the
    // last hit.
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    // Text typed for one field is meaningless in another, so a change of the search field empties
    // the box.
    connect(Co_Filter, &QComboBox::currentIndexChanged, this, [this] { EdSearch->clear(); });
    // A tick returns the focus to the search box, its text selected.
    MtList.AfterPost = [this](db::DataSet&) {
        // Queued, so the focus moves only after the post has finished. With the dialog as context
        // the call is dropped if the dialog is destroyed first. The posts made by Tick come
        // through here as well.
        QTimer::singleShot(0, this, [this] {
            EdSearch->setFocus();
            EdSearch->selectAll();
        });
    };

    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Assign(); }},
        {QKeySequence(Qt::Key_Escape), [this] { done(mrCancel); }},
        {QKeySequence(Qt::Key_F6), [this] {
             // F6 has two uses: in the grid, where a hit leaves the focus, it goes on to the next
             // match; elsewhere it empties the search box for a new number.
             if (cxGrid1->hasFocus()) {
                 Search();
                 return;
             }
             EdSearch->clear();
             EdSearch->setFocus();
         }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // The connection keeps its own copy of the function, so the local table may end with the
        // constructor.
        connect(s, &QShortcut::activated, this, k.run);
    }
    for (QWidget* w : {static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(cxGrid1), static_cast<QWidget*>(EdAzDate),
                       static_cast<QWidget*>(EdTaDate), static_cast<QWidget*>(EdMablagh), static_cast<QWidget*>(EdSahebCode),
                       static_cast<QWidget*>(EdSahebName)})
        w->installEventFilter(this);
    // The first fill comes last, when the grid is bound and the handlers are in place; there are
    // no ticks to restore yet.
    reopen();
}

void TFVajhVosoli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Co_Filter->setCurrentIndex(0);
    QTimer::singleShot(0, EdSearch, [this] { EdSearch->setFocus(); });
}

// Reads the list again under the current filter. The fresh rows replace the old ones together with
// their ticks, so the caller names the cheques whose ticks must survive.
void TFVajhVosoli::reopen(const QList<qint64>& keepTicked)
{
    TryDatabase(kWho, {}, [&] {
        // The query is opened before MtList is closed, so if opening it throws, the rows shown so
        // far are still there.
        db::Query& q = OpenExistingCheques(list_);
        MtList.Close();
        MtList.CopyFrom(q);
    });
    if (keepTicked.isEmpty() || !MtList.Active())
        return;
    for (qint64 id : keepTicked)
        Tick(id, true);
    // Each Tick leaves the cursor on its own row, so the list is put back to its start.
    MtList.First();
}

// Sets the tick of one cheque by its identifier. A cheque no longer in the list is passed over
// silently.
void TFVajhVosoli::Tick(qint64 id, bool on)
{
    if (!MtList.Active() || !MtList.Locate(u"Ch_AutoId", id))
        return;
    MtList.Edit();
    MtList.FieldByName(u"Sel").SetAsBoolean(on);
    MtList.Post();
}

// Stores the ticked cheques and reads the list again. With rows but no ticks no batch runs and the
// parent is not called, though the list is still read again.
void TFVajhVosoli::Assign()
{
    if (!MtList.Active() || MtList.IsEmpty()) {
        ShowMsg(kMsgAssignEmpty);
        return;
    }
    // A tick still being edited is settled first, before the loop moves the cursor and reads Sel.
    MtList.CheckBrowseMode();
    QList<TRecord> lines;
    QList<qint64> ids;
    for (MtList.First(); !MtList.Eof(); MtList.Next())
        if (MtList.FieldByName(u"Sel").AsBoolean()) {
            // The record is built from the current row, so it must be made before the cursor moves
            // on. The two lists grow together, which lets the result at index i be traced to its
            // cheque.
            lines << AssignedLineRecord(ResidVajhID, AccCodeTarafHesab, MtList);
            ids << MtList.FieldByName(u"Ch_AutoId").AsLargeInt();
        }
    // The ticked cheques as one unit of work: a line refused is told and the others kept;
    // a cheque whose line failed stays ticked in the list read again.
    QList<qint64> failed;
    if (!lines.isEmpty()) {
        const QList<TOpResult> results = RunOperationBatch(kNewAssignedLine, lines, kWho);
        // For ticked cheques 11, 12 and 13 with only the second result Failed, the failed list is
        // 12 alone, and reopen ticks just that one.
        for (int i = 0; i < results.size(); ++i)
            if (results[i].kind == TOpResult::Failed)
                failed << ids[i];
    }
    reopen(failed);
    LastSearchRow = 1;
    EdSearch->setFocus();
    // The parent is called once for the whole batch, even when some of its lines failed.
    if (!lines.isEmpty() && parent_)
        parent_->RefreshVajhLines();
}

// Builds a new filter from the boxes and reads the list under it. On a No the old filter and list
// stay and false is returned. Nothing is carried over from the previous filter, so a box left
// empty lifts its condition.
bool TFVajhVosoli::ApplyRange()
{
    if (!AskYesNo(kMsgAssignAskRange))
        return false;
    TChequeListFilter f;
    if (EdAzDate->IsValid())
        f.from = FarsiStrToDate(EdAzDate->text());
    if (EdTaDate->IsValid())
        f.to = FarsiStrToDate(EdTaDate->text());
    // An amount that can't be read counts as zero, and zero sets no amount condition; the
    // comparison buttons then have no effect.
    const Currency amount = EdMablagh->TryValue().value_or(Currency());
    if (amount > Currency()) {
        f.amount = amount;
        // Equal is the fallback. An amount of 500 with the smaller button checked gives compare
        // Smaller, with neither outer button checked it gives Equal.
        f.compare = Rb_Smaller->isChecked() ? TChequeListFilter::Smaller
            : Rb_Greater->isChecked()       ? TChequeListFilter::Greater
                                            : TChequeListFilter::Equal;
    }
    f.owner = EdSahebCode->text().trimmed();
    list_.filter = f;
    reopen();
    LastSearchRow = 1;
    // The row numbers of the old list mean nothing in the new one, so the next search starts from
    // the first row.
    NewSearch = true;
    return true;
}

// Has no way of its own to the list: it resets the boxes and leaves the rest to ApplyRange,
// question included.
void TFVajhVosoli::ClearRange()
{
    EdSahebCode->clear();
    EdSahebName->clear();
    EdMablagh->SetValue(Currency());
    EdAzDate->setText(QStringLiteral("13"));
    EdTaDate->setText(QStringLiteral("13"));
    EdSearch->clear();
    ApplyRange();
}

// A cancelled selection leaves the payer as it was, while an answer with no suitable party clears
// both boxes and says so. The choice narrows the list only when ApplyRange next runs.
void TFVajhVosoli::ChoosePayer()
{
    TSelectTarafHesabOpen o;
    o.demandCode = CompanyOptions().Acc_Bestan;
    o.kindIndex = 2;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(this, o);
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        EdSahebCode->clear();
        EdSahebName->clear();
        ShowMsg(kMsgVajhNoSuitableParty);
        return;
    }
    // This code is what the filter compares by; the name is only shown.
    EdSahebCode->setText(th->TH_Dem_AccCode);
    EdSahebName->setText(th->TH_Name);
}

QString TFVajhVosoli::searchField() const
{
    switch (Co_Filter->currentIndex()) {
    case 1:
        return QStringLiteral("Ch_UserCode");
    case 2:
        return QStringLiteral("Nu_Vajh");
    // Covers the first item, the cheque number, and also a box with no current item.
    default:
        return QStringLiteral("Ch_No");
    }
}

// Finds the next row whose chosen field contains the typed text, whatever its case; part of a
// number is enough, unlike the exact search of the give-back picker. An empty text is contained in
// every value, so it simply steps from row to row.
void TFVajhVosoli::Search()
{
    if (!MtList.Active() || MtList.IsEmpty()) {
        ShowMsg(kMsgAssignSearchEmpty);
        return;
    }
    const bool userCode = Co_Filter->currentIndex() == 1;
    const QString typed = EdSearch->text().trimmed();
    const QString field = searchField();
    // With hits in rows 2 and 4 of 5, the first call starts at 1 and stops at 2, the next starts
    // at 3 and stops at 4, and the third starts at 5, finds nothing and sets NewSearch, so a
    // fourth starts at 1 again.
    const int from = NewSearch ? 1 : LastSearchRow + 1;
    const int count = MtList.RecordCount();
    const int field_ = MtList.FieldByName(field).Index();
    for (int row = from; row <= count; ++row) {
        // Rows count from 1 here, as SetRecNo takes them, while ViewValue counts from 0.
        if (!MtList.ViewValue(row - 1, field_).toString().contains(typed, Qt::CaseInsensitive))
            continue;
        MtList.SetRecNo(row);
        // From the grid F6 goes on to the next hit, while Enter there would assign the ticked
        // cheques.
        cxGrid1->setFocus();
        NewSearch = false;
        LastSearchRow = row;
        return;
    }
    // NewSearch still set means that no row matched at all; otherwise there were hits before and
    // they have run out.
    if (NewSearch) {
        ShowMsg(userCode ? kMsgAssignUserCodeNotFound : kMsgAssignNotFound);
    } else {
        NewSearch = true;
        ShowMsg(userCode ? kMsgAssignUserCodeNoMore : kMsgAssignNoMore);
    }
    EdSearch->setFocus();
    EdSearch->selectAll();
}

// Gives Enter its meaning by place: search in the search box, assign in the grid, and the next box
// within the range. Returning true keeps the key from the widget itself.
bool TFVajhVosoli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == EdSahebCode || o == EdSahebName)) {
        ChoosePayer();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    if (ChequeSearchBoxKey(o, e, EdSearch, cxGrid1, [this] { Search(); }))
        return true;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // On an empty list Enter does nothing here, so the message about an empty list comes only from
    // the button or Ctrl+S.
    if (o == cxGrid1 && enter && MtList.Active() && !MtList.IsEmpty()) {
        Assign();
        return true;
    }
    if (!enter)
        return false;
    // Enter walks from the first date to the second, then to the amount and on to the button that
    // applies the range.
    if (o == EdAzDate) {
        EdTaDate->setFocus();
        return true;
    }
    if (o == EdTaDate) {
        EdMablagh->setFocus();
        return true;
    }
    if (o == EdMablagh) {
        dxButton1->setFocus();
        return true;
    }
    return false;
}

// Returns nothing, because the cheques were stored and the parent refreshed while the dialog was
// open. The parent must live until it closes.
void ShowVajhVosoli(QWidget* owner, TVajhLineParent* parent, const TChequeListRequest& list, VMF_Kind kind)
{
    TFVajhVosoli d(owner, parent, list, kind);
    ui::ExecModal(d);
}
