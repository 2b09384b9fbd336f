/*
 * Shows one list of named values in a modal dialog, where a row can be picked, added, renamed or
 * deleted. The list type chosen by the caller is turned by DefinedValueKind() into the Kind and
 * Typ that every read and insert uses, so it must be set before the dialog is shown. Showing the
 * dialog loads MsDefValue, and the search box then only filters the loaded rows. New and Edit open
 * an inline editor that disables the list until it closes, and ActionType tells the OK handler
 * which of the two is under way. After a write the list is refreshed and the cursor put on the row
 * concerned.
 */
#include "shell/UDefined_Value.h"

#include "core/UOperation.h"
#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString shown(const char* caption) { return QString::fromUtf8(caption); }

} // namespace

// The enum value is the index into the table, so the rows must stand in the order of
// TDefined_Value_Type: DFT_Fo_Factor is 9, and row 9 gives Kind 6, Typ 2. A row left out at the
// end would still compile and be filled with Kind 0, Typ 0, which is the bank list. The table is
// built on the first call and lives until the program ends, so callers may keep the reference.
const TDefinedValueKind& DefinedValueKind(TDefined_Value_Type type)
{
    static const TDefinedValueKind kinds[DefinedValueTypeCount] = {
        {0, 0, shown("معرفي يا جستجوي بانک"), shown("ايجاد بانک جديد"), shown("اصلاح بانک جديد")},
        {1, 0, shown("معرفي يا جستجوي شهر ها"), shown("ايجاد شهرستان جديد"), shown("اصلاح شهرستان جديد")},
        {2, 0, shown("نمايش شرح هاي پيش فرض براي ثبت مستقيم هزينه ها در سند"),
         shown("ايجاد شرح پيش فرض براي ثبت مستقيم هزينه ها در سند"), shown("اصلاح شرح پيش فرض براي ثبت مستقيم هزينه ها در سند")},
        {3, 0, shown("نمايش شرح هاي پيش فرض براي ثبت مستقيم درآمدها در سند"),
         shown("ايجاد شرح پيش فرض براي ثبت مستقيم درآمدها در سند"), shown("اصلاح شرح پيش فرض براي ثبت مستقيم درآمدها در سند")},
        {4, 1, shown("نمايش شرح هاي پيش فرض براي ثبت مستقيم دريافت وجه به صندوق"),
         shown("ايجاد شرح پيش فرض براي ثبت مستقيم دريافت وجه به صندوق"),
         shown("اصلاح شرح پيش فرض براي ثبت مستقيم دريافت وجه به صندوق")},
        {4, 2, shown("نمايش شرح هاي پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق"),
         shown("ايجاد شرح پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق"),
         shown("اصلاح شرح پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق")},
        {5, 1, shown("نمايش شرح هاي پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات"),
         shown("ايجاد شرح پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات"),
         shown("اصلاح شرح پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات")},
        {5, 2, shown("نمايش شرح هاي پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات"),
         shown("ايجاد شرح پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات"),
         shown("اصلاح شرح پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات")},
        {6, 1, shown("نمايش شرح هاي پيش فرض براي فاكتور خريد"), shown("ايجاد شرح پيش فرض براي فاكتور خريد"),
         shown("اصلاح شرح پيش فرض براي فاكتور خريد")},
        {6, 2, shown("نمايش شرح هاي پيش فرض براي فاكتور فروش"), shown("ايجاد شرح پيش فرض براي فاكتور فروش"),
         shown("اصلاح شرح پيش فرض براي فاكتور فروش")},
        {6, 3, shown("نمايش شرح هاي پيش فرض براي فاكتور برگشت از فروش"), shown("ايجاد شرح پيش فرض براي فاكتور برگشت از فروش"),
         shown("اصلاح شرح پيش فرض براي فاكتور برگشت از فروش")},
        {6, 4, shown("نمايش شرح هاي پيش فرض براي فاكتور برگشت از خريد"), shown("ايجاد شرح پيش فرض براي فاكتور برگشت از خريد"),
         shown("اصلاح شرح پيش فرض براي فاكتور برگشت از خريد")},
        {7, 0, shown("نمايش شرح هاي پيش فرض براي يادآوري ها"), shown("ايجاد شرح پيش فرض براي يادآوري ها"),
         shown("اصلاح شرح پيش فرض براي يادآوري ها")},
        {8, 1, shown("نمايش شرح هاي پيش فرض براي ثبت دريافت وجه رسيد"), shown("ايجاد شرح پيش فرض براي ثبت دريافت وجه رسيد"),
         shown("اصلاح شرح پيش فرض براي ثبت دريافت وجه رسيد")},
        {8, 2, shown("نمايش شرح هاي پيش فرض براي ثبت پرداخت وجه رسيد"), shown("ايجاد شرح پيش فرض براي ثبت پرداخت وجه رسيد"),
         shown("اصلاح شرح پيش فرض براي ثبت پرداخت وجه رسيد")},
        {9, 1, shown("نمايش شرح هاي پيش فرض براي رسيد كالا در اسناد انبار"),
         shown("ايجاد شرح پيش فرض براي رسيد كالا در اسناد انبار"), shown("اصلاح شرح پيش فرض براي رسيد كالا در اسناد انبار")},
        {9, 2, shown("نمايش شرح هاي پيش فرض براي حواله كالا در اسناد انبار"),
         shown("ايجاد شرح پيش فرض براي حواله كالا در اسناد انبار"), shown("اصلاح شرح پيش فرض براي حواله كالا در اسناد انبار")},
        {9, 3, shown("نمايش شرح هاي پيش فرض براي انتقال كالا در اسناد انبار"),
         shown("ايجاد شرح پيش فرض براي انتقال كالا در اسناد انبار"), shown("اصلاح شرح پيش فرض براي انتقال كالا در اسناد انبار")},
        {10, 0, shown("نمايش شرح هاي پيش فرض براي سند بانك در رفع مغايرت گيري بانك "), shown("ايجاد شرح پيش فرض براي ثبت درآمد"),
         shown("اصلاح شرح پيش فرض براي ثبت درآمد")},
        {11, 1, shown("نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي مصرف كالا"),
         shown("ايجاد شرح پيش فرض براي ثبت فاكتورهاي مصرف كالا"), shown("اصلاح شرح پيش فرض براي ثبت فاكتورهاي مصرف كالا")},
        {11, 2, shown("نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي كسورات كالا"),
         shown("ايجاد شرح پيش فرض براي ثبت فاكتورهاي كسورات كالا"), shown("اصلاح شرح پيش فرض براي ثبت فاكتورهاي كسورات كالا")},
        {11, 3, shown("نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي ضايعات كالا"),
         shown("ايجاد شرح پيش فرض براي ثبت فاكتورهاي ضايعات كالا"), shown("اصلاح شرح پيش فرض براي ثبت فاكتورهاي ضايعات كالا")},
        {12, 0, shown("نمايش شرح هاي پيش فرض  آرتيكل هاي حسابداري "), shown("ايجاد شرح پيش فرض  آرتيكل هاي حسابداري "),
         shown("اصلاح شرح پيش فرض  آرتيكل هاي حسابداري ")},
        {13, 1, shown("نمايش شرح هاي پيش فرض براي فاكتور خريد خدمات  "), shown("ايجاد شرح پيش فرض براي فاكتور خريد خدمات"),
         shown("اصلاح شرح پيش فرض براي فاكتور خريد خدمات")},
        {13, 2, shown("نمايش شرح هاي پيش فرض براي فاكتور فروش خدمات  "), shown("ايجاد شرح پيش فرض براي فاكتور فروش خدمات"),
         shown("اصلاح شرح پيش فرض براي فاكتور فروش خدمات")},
        {14, 0, shown("معرفي و يا جستجوي گروه بندي اشخاص"), shown("ايجاد گروه بندي جديد براي اشخاص"),
         shown("اصلاح گروه بندي جديد براي اشخاص")},
        {15, 0, shown("نمايش انواع تعهدات آتي"), shown("ايجاد نوع تعهدات"), shown("اصلاح نوع تعهدات آتي")},
        {16, 0, shown("نمايش دلايل برگشت"), shown("ايجاد دلايل برگشت"), shown("اصلاح دلايل برگشت")},
    };
    // A type outside the enum is clamped to the nearest row: 30 gives row 27, -1 gives row 0.
    return kinds[qBound(0, int(type), DefinedValueTypeCount - 1)];
}

// Builds the widgets and sets up the procedure but reads nothing: the list type is a public field
// that the caller sets afterwards, so loading waits for FormShow(). Without an owner the dialog
// belongs to the main window.
TFDefined_Value::TFDefined_Value(QWidget* owner) : QDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FDefined_Value"));
    setLayoutDirection(Qt::RightToLeft);
    MsDefValue.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsDefValue.SetStoredProcName(QStringLiteral("DefinedValues"));

    auto* root = new QVBoxLayout(this);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QVBoxLayout(Panel1);
    auto* search = new QFormLayout;
    cxTextEdit1 = new QLineEdit;
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    search->addRow(QStringLiteral("جستجوي نام :"), cxTextEdit1);
    pl->addLayout(search);
    Grid1 = new grid::GridView;
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetColumns({{QStringLiteral("Note"), QStringLiteral("نام"), 320, true, true},
                       {QStringLiteral("Num"), QStringLiteral("شماره"), 70, true, true}});
    Grid1->SetDataSet(&MsDefValue);
    Grid1->setSortingEnabled(false);
    pl->addWidget(Grid1, 1);
    auto* buttons = new QHBoxLayout;
    B_Select = new QPushButton(QStringLiteral("انتخاب  Ctrl+S"));
    B_New = new QPushButton(QStringLiteral("ايجاد  F2"));
    B_Edit = new QPushButton(QStringLiteral("اصلاح  F4"));
    B_Delete = new QPushButton(QStringLiteral("حذف  F3"));
    B_Back = new QPushButton(QStringLiteral("بازگشت  Esc"));
    ui::SetButtonResult(*B_Select, mrOk);
    ui::SetButtonResult(*B_Back, mrCancel);
    for (QPushButton* b : {B_Select, B_New, B_Edit, B_Delete, B_Back})
        buttons->addWidget(b);
    pl->addLayout(buttons);
    root->addWidget(Panel1, 1);

    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* el = new QVBoxLayout(Panel3);
    L_Heading = new QLabel;
    L_Heading->setObjectName(QStringLiteral("L_Heading"));
    el->addWidget(L_Heading);
    auto* name = new QFormLayout;
    cxTextEdit2 = new QLineEdit;
    cxTextEdit2->setObjectName(QStringLiteral("cxTextEdit2"));
    // The same 70 characters to which B_EditorOkClick() cuts the name of a new value.
    cxTextEdit2->setMaxLength(70);
    name->addRow(QStringLiteral("نام :"), cxTextEdit2);
    el->addLayout(name);
    auto* eb = new QHBoxLayout;
    B_EditorOk = new QPushButton(QStringLiteral("تاييد"));
    B_EditorCancel = new QPushButton(QStringLiteral("انصراف"));
    eb->addStretch();
    eb->addWidget(B_EditorOk);
    eb->addWidget(B_EditorCancel);
    el->addLayout(eb);
    root->addWidget(Panel3);
    Panel3->hide();

    // QDialog makes its push buttons auto-default, and Enter would then click one of them from any
    // box. Enter has its own meanings here, given in eventFilter() and keyPressEvent(). The loop
    // has to come after the layouts are attached, because the buttons are created without a parent
    // and findChildren() would not see them earlier.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(B_Select, &QPushButton::clicked, this, &TFDefined_Value::B_SelectClick);
    connect(B_New, &QPushButton::clicked, this, &TFDefined_Value::B_NewClick);
    connect(B_Edit, &QPushButton::clicked, this, &TFDefined_Value::B_EditClick);
    connect(B_Delete, &QPushButton::clicked, this, &TFDefined_Value::B_DeleteClick);
    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(B_EditorOk, &QPushButton::clicked, this, &TFDefined_Value::B_EditorOkClick);
    connect(B_EditorCancel, &QPushButton::clicked, this, &TFDefined_Value::B_EditorCancelClick);
    // Callers may fill the search box before showing the dialog, perhaps before they set the list
    // type. ApplySearch() opens the list when it is closed, so until FormShow() sets showing_ a
    // change of text must not reach it.
    connect(cxTextEdit1, &QLineEdit::textChanged, this, [this] {
        if (showing_)
            ApplySearch();
    });
    connect(Grid1, &QAbstractItemView::doubleClicked, this, [this] { B_SelectClick(); });
    cxTextEdit1->installEventFilter(this);
    cxTextEdit2->installEventFilter(this);
    Grid1->installEventFilter(this);
    ApplyDefaultGridStyle(this);
}

TFDefined_Value::~TFDefined_Value() = default;

int TFDefined_Value::ShowModal() { return ui::ExecModal(*this); }

void TFDefined_Value::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising. It must
    // not reload the list or reset an edit in progress.
    if (!e->spontaneous())
        FormShow();
}

// Starts each showing afresh: no action pending, no row remembered, the list read again for the
// current type. ApplySearch() follows openList() explicitly, because text that the caller put into
// the box earlier was ignored by the textChanged handler.
void TFDefined_Value::FormShow()
{
    ActionType = TActionType::NoneAction;
    selectedNum = -1;
    setWindowTitle(Caption.isEmpty() ? DefinedValueKind(Defined_Value_Type).Caption : Caption);
    openList();
    showing_ = true;
    ApplySearch();
    cxTextEdit1->setFocus();
    // Puts the caret behind the caller's text with nothing selected, so that typing extends the
    // search instead of replacing it.
    cxTextEdit1->end(false);
}

// Closes before binding, so that a dialog shown again with another Defined_Value_Type is read with
// the new Kind and Typ rather than kept on the old rows.
void TFDefined_Value::openList()
{
    const TDefinedValueKind& k = DefinedValueKind(Defined_Value_Type);
    MsDefValue.Close();
    BindParams(MsDefValue, {{"Kind", qint64(k.Kind)}, {"Typ", qint64(k.Typ)}});
    MsDefValue.Open();
}

// Filters the rows already loaded, without another query unless the list is closed. Both paths end
// on the first row, so a caller that needs the former row must remember its ID and locate it
// again, as B_EditClick() does. A search of blanks only counts as empty and shows the whole list.
void TFDefined_Value::ApplySearch()
{
    FilterStr = cxTextEdit1->text().trimmed();
    if (!MsDefValue.Active())
        openList();
    MsDefValue.SetFiltered(false);
    if (FilterStr.isEmpty()) {
        MsDefValue.OnFilterRecord = nullptr;
        MsDefValue.First();
        return;
    }
    // The text anywhere in the value (no wildcards of its own), letters compared in their
    // one form: "کیک" finds "كيك".
    const QString text = db::FarsiFold(FilterStr);
    // The lambda keeps its own copy of the folded text, since it is called for rows long after
    // this method has returned. The search text is thus folded once, the Note for each row tested.
    MsDefValue.OnFilterRecord = [text](db::DataSet& d) {
        return db::FarsiFold(d.FieldByName(u"Note").AsString()).contains(text, Qt::CaseInsensitive);
    };
    MsDefValue.SetFiltered(true);
    MsDefValue.First();
}

// FDM2 has a dataset of its own on defined values. When that is open it is refreshed too, so that
// its users do not go on with a renamed or deleted value.
void TFDefined_Value::refreshList()
{
    if (MsDefValue.Active())
        MsDefValue.Refresh();
    else
        openList();
    if (FDM2 && FDM2->MsDefinedValue.Active())
        FDM2->MsDefinedValue.Refresh();
}

// Reads the current row of the dataset, which stays open after the dialog closes, so callers can
// use this after ShowModal() has returned. The Note is passed on untrimmed, and Value is emptied
// rather than left alone when there is no row.
void TFDefined_Value::GetValue(QString& Value) const
{
    Value = (MsDefValue.Active() && !MsDefValue.IsEmpty()) ? MsDefValue.FieldByName(u"Note").AsString() : QString();
}

// Closes with mrOk only when there is a row for GetValue() to read. Otherwise the dialog stays
// open with a message.
void TFDefined_Value::B_SelectClick()
{
    if (MsDefValue.Active() && MsDefValue.RecordCount() > 0)
        done(mrOk);
    else
        ShowMsg(kMsgNothingChosen);
}

// Disabling Panel1 keeps the search text and the current row still while a name is being entered.
// The OK handler relies on this, as it locates the edited row in the list as it stands.
void TFDefined_Value::showEditor(const QString& heading)
{
    L_Heading->setText(heading);
    Panel1->setEnabled(false);
    Panel3->show();
    cxTextEdit2->setFocus();
}

void TFDefined_Value::hideEditor()
{
    Panel3->hide();
    Panel1->setEnabled(true);
}

void TFDefined_Value::B_NewClick()
{
    // Removes the filter through textChanged. A new name need not contain the old search text, and
    // under the filter its row could not be located after the insert.
    cxTextEdit1->clear();
    ActionType = TActionType::NewValue;
    cxTextEdit2->clear();
    showEditor(DefinedValueKind(Defined_Value_Type).NewHeading);
}

void TFDefined_Value::B_EditClick()
{
    // Clearing the search shows the whole list; the row chosen in the filtered list stays
    // the one edited.
    const QVariant id = (MsDefValue.Active() && !MsDefValue.IsEmpty()) ? MsDefValue.FieldByName(u"ID").Value() : QVariant();
    // When there was a search text, clearing it runs ApplySearch(), which moves to the first row.
    // Hence the ID is taken before this line and located after it.
    cxTextEdit1->clear();
    ActionType = TActionType::EditValue;
    if (id.isValid())
        MsDefValue.Locate(u"ID", id);
    if (!MsDefValue.Active() || MsDefValue.IsEmpty())
        return;
    cxTextEdit2->setText(MsDefValue.FieldByName(u"Note").AsString().trimmed());
    // Despite its name, selectedNum holds the row's ID and not its Num column.
    selectedNum = MsDefValue.FieldByName(u"ID").AsInteger();
    showEditor(DefinedValueKind(Defined_Value_Type).EditHeading);
}

// Writes the name according to ActionType and then moves to the row written. An empty name keeps
// the editor open. From there on the editor is closed first, and three results are told apart: a
// database error is shown by the handler, a row no longer in the list ends without a write, and a
// success refreshes the list.
void TFDefined_Value::B_EditorOkClick()
{
    const QString name = cxTextEdit2->text().trimmed();
    if (name.isEmpty()) {
        ShowMsg(kMsgValueName);
        cxTextEdit2->setFocus();
        return;
    }
    // Comes before the write because Panel1 must be enabled again for Grid1 to take the focus,
    // which both the error handler and the normal end give it.
    hideEditor();
    const TDefinedValueKind& k = DefinedValueKind(Defined_Value_Type);
    int locateId = selectedNum;
    bool written = false;
    const bool ran = TryDatabaseTold(
        objectName(),
        [&] {
            if (ActionType == TActionType::EditValue) {
                // The row must still be in the loaded list. If it is not, leaving here keeps
                // written false, so that the method ends without a refresh although no error was
                // raised.
                if (!MsDefValue.Active() || !MsDefValue.Locate(u"ID", selectedNum))
                    return;
                written = true;
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("UPDATE dbo.Defined_Value SET Note = :Note WHERE ID = :ID"));
                BindParams(q, {{"Note", name}, {"ID", qint64(selectedNum)}});
                q.ExecSQL();
            } else if (ActionType == TActionType::NewValue) {
                db::StoredProc p(&FDM1->MSConnection1);
                p.SetStoredProcName(QStringLiteral("New_Defined_Value"));
                p.Prepare();
                BindParams(p, {{"Kind", qint64(k.Kind)},
                               {"Typ", qint64(k.Typ)},
                               {"Note", name.left(70)},
                               {"GreaterThan", 0.0},
                               {"LessThan", 0.0},
                               {"Def", 0.0},
                               {"ReadOnly", false}});
                // After a lost reply the value's row tells whether it was made (and its id).
                p.SetReadBack(db::SqlText("SELECT ID AS return_value FROM dbo.Defined_Value "
                                          "WHERE Kind = :Kind AND Typ = :Typ AND Note = btrim(:Note)"));
                p.ExecProc();
                // The procedure returns the ID of the new row. It replaces selectedNum in
                // locateId, which may still hold the row of an earlier edit or delete.
                locateId = p.ReturnValue().toInt();
                written = true;
            }
        },
        [&](const db::Error& e) {
            // A violation of the unique index means that the name exists already, and it gets its
            // own message. Any other error gets the general one.
            ShowMsg(e.IsKeyViolation(u"IX_Defined_Value") ? kMsgValueTaken : kMsgInsertFailed);
            Grid1->setFocus();
        });
    if (!ran || !written)
        return;
    refreshList();
    if (locateId > 0)
        MsDefValue.Locate(u"ID", locateId);
    Grid1->setFocus();
}

void TFDefined_Value::B_EditorCancelClick()
{
    hideEditor();
    Grid1->setFocus();
}

void TFDefined_Value::B_DeleteClick()
{
    // Refreshing first makes the question concern a row as it now stands in the database. The ID
    // is taken before the question is asked, and any answer but Yes leaves the row in place.
    refreshList();
    if (!MsDefValue.Active() || MsDefValue.IsEmpty())
        return;
    selectedNum = MsDefValue.FieldByName(u"ID").AsInteger();
    if (AskMsg(kAskDeleteValue, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("DELETE FROM dbo.Defined_Value WHERE ID = :ID"));
    BindParams(q, {{"ID", qint64(selectedNum)}});
    q.ExecSQL();
    refreshList();
    Grid1->setFocus();
}

// Gets the keys that the focused child did not use. While the editor is open, F2, F3 and F4 are
// swallowed, so that they cannot start a second action over the first, and Escape closes only the
// editor. A second Escape then closes the dialog.
void TFDefined_Value::keyPressEvent(QKeyEvent* e)
{
    const bool editing = !Panel3->isHidden();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        if (editing)
            B_EditorCancelClick();
        else
            done(mrCancel);
        return;
    case Qt::Key_F2:
        if (!editing)
            B_NewClick();
        return;
    case Qt::Key_F3:
        if (!editing)
            B_DeleteClick();
        return;
    case Qt::Key_F4:
        if (!editing)
            B_EditClick();
        return;
    case Qt::Key_S:
        if (ctrl && !editing) {
            B_SelectClick();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks a focused button and does nothing elsewhere. The return keeps it from
        // QDialog, whose own handling looks for a default button.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

// Sees the keys of the two text boxes and the grid before they do; returning true ends the key
// there, so it does not reach keyPressEvent() either. Delete in the search box clears the whole
// text instead of one character, and F6 applies the filter again.
bool TFDefined_Value::eventFilter(QObject* o, QEvent* e)
{
    const bool press = e->type() == QEvent::KeyPress;
    const bool release = e->type() == QEvent::KeyRelease;
    if (!press && !release)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == cxTextEdit1) {
        if (press && k->key() == Qt::Key_Delete) {
            cxTextEdit1->clear();
            return true;
        }
        if (press && k->key() == Qt::Key_F6) {
            ApplySearch();
            return true;
        }
        // Press and release are both consumed, and the release moves the focus to the grid.
        // Picking from the keyboard thus takes two strokes: the first Enter goes from the search
        // box to the list, the second, in the grid, selects the row.
        if (enter || k->key() == Qt::Key_Down) {
            if (release)
                Grid1->setFocus();
            return true;
        }
    } else if (o == cxTextEdit2 && press && enter) {
        B_EditorOkClick();
        return true;
    } else if (o == Grid1 && press && enter) {
        B_SelectClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
