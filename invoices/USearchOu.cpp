/*
 * Keeps the additions or deductions of one temporary document, turning headings in Available into
 * TmpFOU rows shown in Chosen. OpenLists binds N_JADVAL and TMP_FACTOR_ID to the queries, so both
 * must be set before it is called; it also fills leaves_, by which AddItem decides whether to pass
 * on a heading's account. Adding, editing and deleting each run their operation at once, correct
 * ChosenTotal by the difference if it succeeded, then reread Chosen and show the totals. Closing
 * the window therefore saves nothing further, and OK and Esc both simply accept.
 */
#include "invoices/USearchOu.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "invoices/UOU.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSearchOu");
// Ties the index name to the message for a repeated description and to the field concerned. Adding
// and editing share it, as both write OU_SanadDesc. It must stay above the two operations, because
// objects in one source file are initialised in the order they are defined.
const QList<TKeyMessage> kItemKeys = {
    {"IX_TmpFOU_1", QStringLiteral("مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است"),
     "OU_SanadDesc"}};

// The arguments are looked for in the record by these names: AddItem sets Tmp_Id and OU_Id itself,
// next to the price and description of the dialog. A result of -1 has its own message.
const TOperation kAddItem{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("N_TmpBill_OU;1"),
    .args = {"Tmp_Id", "OU_Id", "OU_Price", "OU_SanadDesc"},
    .outcomes = {{-1, QStringLiteral("خطا در اضافه کردن کسري يا اضافي خواسته شده به فاکتور")}},
    .errorDetail = true,
    .keys = kItemKeys,
    .done = QStringLiteral("کسري يا اضافي مورد نظر به درستي به فاکتور اضافه شد"),
    .changes = {QStringLiteral("TmpFOU")},
};

// Changes the price and description of one row found by RowID; its heading and document stay as
// they were. EditItem has to put RowID into the record first.
const TOperation kEditItem{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.TmpFOU SET OU_Price = :OU_Price, OU_SanadDesc = :OU_SanadDesc WHERE RowID = :RowID"),
    .args = {"OU_Price", "OU_SanadDesc", "RowID"},
    .errorDetail = true,
    .keys = kItemKeys,
    .done = QStringLiteral("اطلاعات مورد نظر به درستي اصلاح شد"),
    .changes = {QStringLiteral("TmpFOU")},
};

const TOperation kDelItem{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.TmpFOU WHERE RowID = :RowID"),
    .args = {"RowID"},
    .errorDetail = true,
    .changes = {QStringLiteral("TmpFOU")},
};

} // namespace

TFSearchOu::TFSearchOu(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSearchOu"));
    setWindowTitle(QStringLiteral("انتخاب موارد کسر شونده و اضافه شونده بر فاکتور"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    root->addLayout(lists);

    auto* left = new QVBoxLayout;
    L_Available = ui::Named(new QLabel(this), "L_Available");
    auto* filterRow = new QHBoxLayout;
    E_Filter = ui::Named(new QLineEdit(this), "E_Filter");
    filterRow->addWidget(new QLabel(QStringLiteral("فيلتر در موارد موجود :"), this));
    filterRow->addWidget(E_Filter, 1);
    G_Available = ui::Named(new grid::GridView(this), "G_Available");
    B_NewOU = ui::Named(new QPushButton(QStringLiteral("ايجاد آيتم جديد   F2"), this), "B_NewOU");
    left->addWidget(L_Available);
    left->addLayout(filterRow);
    left->addWidget(G_Available, 1);
    left->addWidget(B_NewOU);

    auto* middle = new QVBoxLayout;
    B_Add = ui::Named(new QPushButton(QStringLiteral("<<"), this), "B_Add");
    B_Add->setToolTip(QStringLiteral("اضافه کردن مورد انتخابي"));
    B_Remove = ui::Named(new QPushButton(QStringLiteral(">>"), this), "B_Remove");
    B_Remove->setToolTip(QStringLiteral("حذف مورد انتخابي"));
    middle->addStretch();
    middle->addWidget(B_Add);
    middle->addWidget(B_Remove);
    middle->addStretch();

    auto* right = new QVBoxLayout;
    L_Chosen = ui::Named(new QLabel(QStringLiteral("موارد انتخاب شده"), this), "L_Chosen");
    G_Chosen = ui::Named(new grid::GridView(this), "G_Chosen");
    right->addWidget(L_Chosen);
    right->addWidget(G_Chosen, 1);
    right->addWidget(new QLabel(QStringLiteral("F4 = اصلاح مورد انتخابي     F3 = حذف مورد انتخابي"), this));

    // The chosen items on the reader's side, the headings beside them.
    lists->addLayout(right, 1);
    // In a right-to-left window the first layout added stands at the right, so the order right,
    // middle, left puts each column where its variable name says.
    lists->addLayout(middle);
    lists->addLayout(left, 1);

    auto* totals = new QGridLayout;
    E_GoodsTotal = ui::Named(new ui::CurrencyEdit(this), "E_GoodsTotal");
    E_ChosenTotal = ui::Named(new ui::CurrencyEdit(this), "E_ChosenTotal");
    E_GoodsTotal->setReadOnly(true);
    E_ChosenTotal->setReadOnly(true);
    totals->addWidget(new QLabel(QStringLiteral("جمع مبلغ کالاها در فاکتور :"), this), 0, 0);
    totals->addWidget(E_GoodsTotal, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("جمع مبلغ موارد انتخاب شده"), this), 1, 0);
    totals->addWidget(E_ChosenTotal, 1, 1);
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "B_Ok");
    B_Ok->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals);
    bottom->addStretch();
    bottom->addWidget(B_Ok);
    root->addLayout(bottom);

    Available.SetConnection(&FDM1->MSConnection1);
    // The left join keeps a heading whose account is not in Accounting_Code; its AccName is then
    // NULL. Inactive headings are not offered.
    Available.SetSQL(QStringLiteral(
        "SELECT o.OU_Id, o.OU_AccCode, o.OU_Def_Desc, ltrim(a.Acc_Name) AS AccName FROM dbo.OU o "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = o.OU_AccCode "
        "WHERE o.OU_IsActive AND o.OU_Use_Type = :Use_Type AND o.OU_Kind = :Kind ORDER BY o.OU_Id"));
    Chosen.SetConnection(&FDM1->MSConnection1);
    // Items are limited to the same use type and kind as the headings, and to headings still
    // active. ChosenTotal is not summed from these rows: it starts from the opener's figure and is
    // carried forward by the add, edit and delete methods.
    Chosen.SetSQL(QStringLiteral(
        "SELECT f.RowID, f.OU_Id, f.OU_Price, f.OU_SanadDesc, o.OU_AccCode, ltrim(a.Acc_Name) AS AccName "
        "FROM dbo.TmpFOU f JOIN dbo.OU o ON o.OU_Id = f.OU_Id "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = o.OU_AccCode "
        "WHERE f.H_Id = :H_Id AND o.OU_IsActive AND o.OU_Use_Type = :Use_Type AND o.OU_Kind = :Kind ORDER BY f.RowID"));
    G_Available->SetDataSet(&Available);
    G_Available->SetColumns({{QStringLiteral("OU_Def_Desc"), QStringLiteral("شرح پيش فرض در سند"), 220, true, true},
                             {QStringLiteral("OU_AccCode"), QStringLiteral("کد حسابداري"), 100, true, true}});
    G_Chosen->SetDataSet(&Chosen);
    G_Chosen->SetColumns({{QStringLiteral("OU_Price"), QStringLiteral("مبلغ"), 100, true, true},
                          {QStringLiteral("OU_SanadDesc"), QStringLiteral("شرح در سند"), 170, true, true},
                          {QStringLiteral("AccName"), QStringLiteral("نام حساب"), 130, true, true},
                          {QStringLiteral("OU_AccCode"), QStringLiteral("کد حسابداري"), 100, true, true}});

    resize(1100, 520);
    connect(B_Add, &QPushButton::clicked, this, &TFSearchOu::AddItem);
    connect(B_Remove, &QPushButton::clicked, this, &TFSearchOu::DeleteItem);
    connect(B_NewOU, &QPushButton::clicked, this, &TFSearchOu::NewHeading);
    connect(B_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(G_Available, &QAbstractItemView::doubleClicked, this, &TFSearchOu::AddItem);
    connect(G_Chosen, &QAbstractItemView::doubleClicked, this, &TFSearchOu::EditItem);
    connect(E_Filter, &QLineEdit::textChanged, this, &TFSearchOu::filter);
    E_Filter->installEventFilter(this);
    G_Available->installEventFilter(this);
    G_Chosen->installEventFilter(this);
}

// Both queries get the same two values derived from N_JADVAL, so the lists speak of one kind of
// heading; H_Id belongs to Chosen alone. They are closed first, which lets the method be called
// again for another document.
void TFSearchOu::OpenLists()
{
    for (db::Query* q : {&Available, &Chosen}) {
        q->Close();
        q->ParamByName(u"Use_Type").SetValue(ou::UseType(N_JADVAL));
        q->ParamByName(u"Kind").SetValue(ou::Kind(N_JADVAL));
    }
    Chosen.ParamByName(u"H_Id").SetValue(TMP_FACTOR_ID);
    TryDatabase(kWho, kMsgInsertFailed, [this] {
        Available.Open();
        Chosen.Open();
        leaves_.clear();
        // A leaf is an account of level 3 or deeper without children that some heading uses. A
        // NULL Has_Child counts as no children: level 3 with NULL is taken, level 2 is not, nor is
        // level 4 with Has_Child true.
        for (const auto& row : FDM1->MSConnection1
                                   .Execute(QStringLiteral("SELECT Acc_Code FROM dbo.Accounting_Code "
                                                           "WHERE Acc_Level >= 3 AND NOT coalesce(Has_Child, false) "
                                                           "AND Acc_Code IN (SELECT OU_AccCode FROM dbo.OU)"))
                                   .rows)
            leaves_ << row.first().toString();
    });
    showTotals();
}

// Shows the two member totals as they stand, without asking the database, so a method that changes
// ChosenTotal has to call this afterwards.
void TFSearchOu::showTotals()
{
    E_GoodsTotal->SetValue(Currency::FromDouble(GoodsTotal));
    E_ChosenTotal->SetValue(Currency::FromDouble(ChosenTotal));
}

void TFSearchOu::rereadChosen()
{
    TryDatabase(kWho, kMsgInsertFailed, [this] { Chosen.Reopen(); });
}

void TFSearchOu::filter()
{
    ApplyPatternFilter(E_Filter->text().trimmed(), &Available, QStringLiteral("OU_Def_Desc"));
}

void TFSearchOu::AddItem()
{
    if (!Available.Active() || Available.IsEmpty())
        return;
    const QString code = Available.FieldByName(u"OU_AccCode").AsString();
    // The account's name and code are passed to the dialog only when it is a leaf; for any other
    // account both go in empty.
    const bool leaf = leaves_.contains(code);
    const QString def = Available.FieldByName(u"OU_Def_Desc").AsString();
    TF_OU dlg(TOUPage::SelectOU, N_JADVAL, false, leaf ? Available.FieldByName(u"AccName").AsString().trimmed() : QString(),
              leaf ? code : QString(), def, GoodsTotal, this);
    // A new item starts at price 0 with the heading's default description, which the user can
    // change before confirming.
    TRecord rec{{QStringLiteral("OU_Price"), 0}};
    dlg.E_SanadDesc->setText(def);
    if (dlg.Edit(rec)) {
        rec.Set(QStringLiteral("Tmp_Id"), TMP_FACTOR_ID);
        rec.Set(QStringLiteral("OU_Id"), Available.FieldByName(u"OU_Id").Value());
        const TOpResult r = RunOperation(kAddItem, rec, kWho);
        // The total grows only when the row was really added, whereas the list below is reread
        // either way to show what the table holds.
        if (r.Ok())
            ChosenTotal += db::ValueConv::AsCurrency(rec.Value(u"OU_Price")).ToDouble();
        rereadChosen();
        showTotals();
        if (r.Ok())
            ShowMsg(kAddItem.done);
    }
    // Back to the filter even after a cancel, ready for the next heading to be searched.
    E_Filter->setFocus();
}

void TFSearchOu::EditItem()
{
    if (!Chosen.Active() || Chosen.IsEmpty())
        return;
    // The row's number, price and description are copied before the dialog opens, because Chosen
    // is reread after it and its current row may then be another.
    const QString row = Chosen.FieldByName(u"RowID").AsString();
    const double before = Chosen.FieldByName(u"OU_Price").AsFloat();
    const QString desc = Chosen.FieldByName(u"OU_SanadDesc").AsString();
    TF_OU dlg(TOUPage::SelectOU, N_JADVAL, true, Chosen.FieldByName(u"AccName").AsString().trimmed(),
              Chosen.FieldByName(u"OU_AccCode").AsString(), desc, GoodsTotal, this);
    TRecord rec{{QStringLiteral("OU_Price"), before}};
    dlg.E_SanadDesc->setText(desc);
    const bool ok = dlg.Edit(rec);
    // Reread before the answer is looked at, so even a cancelled edit leaves the list up to date.
    rereadChosen();
    if (!ok)
        return;
    // Another user may have deleted the item while the dialog was open. The update would then
    // match no row, so the count by RowID stops it here with a message.
    if (!FindAgain(kWho, QStringLiteral("SELECT count(*) FROM dbo.TmpFOU WHERE RowID = $1::integer"), row,
                   QStringLiteral("مورد اصلاح شما در شبکه حذف شده است")))
        return;
    rec.Set(QStringLiteral("RowID"), row.toInt());
    const bool changed = RunOperation(kEditItem, rec, kWho).Ok();
    // Only the difference is added: with a total of 1200, an item changed from 500 to 700 gives
    // 1400.
    if (changed)
        ChosenTotal += db::ValueConv::AsCurrency(rec.Value(u"OU_Price")).ToDouble() - before;
    rereadChosen();
    showTotals();
    if (changed)
        ShowMsg(kEditItem.done);
}

void TFSearchOu::DeleteItem()
{
    if (!Chosen.Active() || Chosen.IsEmpty())
        return;
    if (AskMsg(QStringLiteral("مطمئن به حذف اين مورد هستيد؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The price is taken while the row still exists; once it is deleted there is nothing left to
    // read it from.
    const double price = Chosen.FieldByName(u"OU_Price").AsFloat();
    const TRecord rec{{QStringLiteral("RowID"), Chosen.FieldByName(u"RowID").AsInteger()}};
    if (RunOperation(kDelItem, rec, kWho).Ok())
        ChosenTotal -= price;
    rereadChosen();
    showTotals();
    G_Chosen->setFocus();
}

void TFSearchOu::NewHeading()
{
    TF_OU dlg(N_JADVAL, false, this);
    TRecord rec;
    if (dlg.Edit(rec)) {
        const TOperation& op = OUCreateOperation(N_JADVAL);
        const bool made = RunOperation(op, rec, kWho).Ok();
        // The headings are read again whether or not the creation succeeded. The parameters set by
        // OpenLists still apply, so a new heading is listed if it is active and of this kind.
        TryDatabase(kWho, kMsgInsertFailed, [this] { Available.Reopen(); });
        if (made)
            ShowMsg(op.done);
    }
}

void TFSearchOu::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2: NewHeading(); return;
    case Qt::Key_F3: DeleteItem(); return;
    case Qt::Key_F4: EditItem(); return;
    // Esc accepts instead of rejecting: the changes have been written by now, so there is nothing
    // for a cancel to take back.
    case Qt::Key_Escape: accept(); return;
    default: QDialog::keyPressEvent(e);
    }
}

// The keys form a loop for adding several items: Enter or Down goes from the filter to the
// headings, Enter there runs AddItem, and that returns to the filter.
bool TFSearchOu::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == E_Filter) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            G_Available->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            E_Filter->clear();
            return true;
        }
    } else if (o == G_Available) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            AddItem();
            return true;
        }
        // Right goes back to the filter with its text selected, so typing starts a new search.
        if (k->key() == Qt::Key_Right) {
            E_Filter->setFocus();
            E_Filter->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
