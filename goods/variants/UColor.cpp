/*
 * Shows the list of colours, lets it be ordered by a click on a column title, and creates, edits
 * and deletes colours. TFColor ties the New, Edit and Delete commands to the three operations
 * declared here; TFColor_NE is the dialog that collects the fields for the first two. The order
 * column lives in order_ and descending_, and it reaches the query through the ORDER macro, which
 * has to be set before the list is opened or refreshed.
 */
#include "goods/variants/UColor.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UModel_Color.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"

#include <QHeaderView>
#include "platform/widgets/EnterKey.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kWho = QStringLiteral("FColor");


// The columns the list may be ordered by.
const QStringList kSortable = {QStringLiteral("C_Code"), QStringLiteral("C_Name"), QStringLiteral("C_Desc")};

} // namespace

// The procedure answers with a code: 1 is success, the negative ones are refusals with their own
// texts. The two key entries tell a clash on the code from a clash on the name by the constraint's
// name. Both PK_Color and IX_Color must therefore match the database.
const TOperation kNewColor{
    .procedure = QStringLiteral("New_Color;1"),
    .args = {"C_Name", OrNull("C_Desc")},
    .outcomes = {{1, "رنگ کالاي جديد به درستي ايجاد شد"},
                 {-1, "تعداد رنگهاي کالا بيش از حد شده است"},
                 {-5, "رويکرد خطا در هنگام ساخت رنگ جديد کالا"}},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .keys = {{"PK_Color", QStringLiteral("کد رنگ کالا نمي توان تکراري باشد")},
             {"IX_Color", QStringLiteral("نام رنگ کالا نمي توان تکراري باشد")}},
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

// C_Code only selects the row, and the edit never changes it. It also serves as the locate field,
// since it still identifies the row after a rename.
const TOperation kEditColor{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral("UPDATE dbo.Color SET C_Name = :C_Name, C_Desc = :C_Desc WHERE C_Code = CAST(:C_Code AS integer)"),
    .args = {"C_Code", "C_Name", OrNull("C_Desc")},
    .errorDetail = true,
    .keys = {{"IX_Color", TakenWithState(QStringLiteral("نام رنگ نمي توان تکراري باشد!"))}},
    .done = QStringLiteral("مشخصات عوض شد"),
    .locate = QStringLiteral("C_Code"),
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

// The form checks nothing about the colour's use before it calls the procedure. The refusals come
// back as codes: -2 while the colour is assigned to models, -1 while goods in that colour are in
// stock. Success has no entry among the outcomes; its text is in done.
const TOperation kDelColor{
    .procedure = QStringLiteral("Del_Color;1"),
    .args = {"C_Code"},
    .outcomes = {{-5, "بروز خطا در هنگام حذف رنگ کالا"},
                 {-2, "رنگ مورد نظر به چندين طرح کالا تخصيص داده شده. ابتدا بايد اين تخصيص را حذف نماييد"},
                 {-1, "تعدادي کالا با اين رنگ داراي موجودي انبار هستند. شما نمي توانيد اين رنگ را پاک کنيد"}},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .done = QStringLiteral("رنگ مورد نظر به درستي حذف شد"),
    .changes = {QStringLiteral("Model"), QStringLiteral("Color")},
};

// ---- TFColor_NE

TFColor_NE::TFColor_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FColor_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));
    setMinimumWidth(380);
    // The field names given to Row are the argument names of kNewColor and kEditColor, so a
    // renamed field has to be changed in both places. C_Code has no box here, because the user
    // does not choose it.
    E_Name = Row(QStringLiteral("نام رنگ :*"), QStringLiteral("C_Name"), ui::Named(new QLineEdit(this), "E_Name"), TFieldKind::Text);
    E_Desc = Row(QStringLiteral("شرح :"), QStringLiteral("C_Desc"), ui::Named(new QLineEdit(this), "E_Desc"), TFieldKind::Text);
    ui::EnterMovesTo(E_Name, E_Desc);
    ui::EnterMovesTo(E_Desc, B_Ok);
    AskOnLeave(E_Name);
}

bool TFColor_NE::Validate()
{
    // A name of blanks alone is refused like an empty one. The trimming serves the test only; the
    // text in the box stays as typed. The description may be left empty.
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام رنگ کالا را وارد کنيد"));
    return true;
}

// ---- TFColor

TFColor::TFColor(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FColor"));
    setWindowTitle(QStringLiteral("رنگ کالا"));
    // The right to assign colours is F_ModelColor, apart from F_Color, which governs the list's
    // own commands. It is handed over as a function, so it is read when asked for and not fixed
    // while the form is built.
    const TVariantListButtons added = AddVariantListButtons(
        *this, QStringLiteral("تخصيص رنگ Ctrl+F2"), QStringLiteral("تخصيص رنگ به طرح"), QStringLiteral("لیست رنگ ها "),
        QStringLiteral("چاپ لیست رنگ ها"), [] { return bool(UserAccess.F_ModelColor); }, [this] { ShowModelColours(this); });
    assign_ = added.Run;
    B_Assign = added.Assign;
    B_Export = added.Export;
    B_PrintList = added.PrintList;

    MsColor.SetConnection(&company());
    // A column name cannot be bound as a parameter, so the order goes into the text as a macro.
    // With the initial order_ the list opens by C_Code ascending.
    MsColor.SetSQL(QStringLiteral("SELECT C_Code, C_Name, C_Desc FROM dbo.Color ORDER BY &ORDER"));
    MsColor.SetMacro(u"ORDER", db::SqlText::Identifier(order_));
    SetListDataSet(&MsColor, QStringLiteral("C_Code"));
    SetSearchField(QStringLiteral("C_Name"), QStringLiteral("نام رنگ :"));
    Grid->SetColumns({{QStringLiteral("C_Code"), QStringLiteral("کد رنگ"), 80, true, true, grid::SummaryKind::Count},
                      {QStringLiteral("C_Name"), QStringLiteral("نام رنگ"), 200, true, true},
                      {QStringLiteral("C_Desc"), QStringLiteral("شرح"), 260, true, true}});
    Grid->SetFooterVisible(true);
    Grid->Header()->setSectionsClickable(true);
    // The header reports a section number, not a field, so the number is matched against the
    // column of each sortable field. A new column stays unsortable until its field is added to
    // kSortable.
    connect(Grid->Header(), &QHeaderView::sectionClicked, this, [this](int logical) {
        for (const QString& f : kSortable)
            if (Grid->ModelColumn(f) == logical) {
                SortBy(f);
                return;
            }
    });

    SetRights(UserAccess.F_Color);
    // Left without OK, the list and the shared model and colour lists are read again; a
    // refused save ends the command after its message.
    const auto dialog = [](QWidget* owner) -> TEditDialog* {
        auto* d = new TFColor_NE(owner);
        ui::CentreInWorkArea(d);
        return d;
    };
    const auto reread = [this] {
        RefreshModelColourLists(objectName());
        RefreshList();
    };
    const auto focusGrid = [this] { Grid->setFocus(); };
    // The new colour's code is not among the dialog's fields, so the fresh row is found by its
    // name, which IX_Color keeps unique.
    SetCommand(CmdNew, {.op = &kNewColor,
                        .dialog = dialog,
                        .after = focusGrid,
                        .againOnField = true,
                        .cancelled = reread,
                        .succeeded = [this](const TRecord& r, const TOpResult&) { MsColor.Locate(u"C_Name", r.Value(u"C_Name")); }});
    // The two texts passed to VariantRowAgain are for a colour that is already gone when the user
    // comes to edit it.
    SetCommand(CmdEdit, {.op = &kEditColor,
                         .dialog = dialog,
                         .confirmed = VariantRowAgain(*this, [this] { RefreshList(); },
                                                      TRowKey{"dbo.Color", "C_Code", true},
                                                      QStringLiteral("C_Code"), QStringLiteral("اطلاعات رنگ مورد نظر حذف شده است"),
                                                      QStringLiteral("اطلاعات رنگ مورد نظر در شبکه اطلاعاتي حذف شده است")),
                         .after = focusGrid,
                         .againOnField = true,
                         .cancelled = reread});
    SetCommand(CmdDelete, {.op = &kDelColor, .confirm = QStringLiteral("مطمئن به حذف اين رنگ کالا هستيد؟"), .after = focusGrid});
    OpenList();
}

void TFColor::SortBy(const QString& field)
{
    // The field name becomes part of the statement, so a name outside kSortable is dropped here
    // and the order, the indicator and the list stay as they are.
    if (!kSortable.contains(field, Qt::CaseInsensitive))
        return;
    // This must run before order_ takes the new field, as it compares the two. From C_Code
    // ascending, a click on C_Code gives descending and a second one ascending again; a click on
    // C_Name then starts ascending, whatever the direction was before.
    descending_ = order_.compare(field, Qt::CaseInsensitive) == 0 && !descending_;
    order_ = field;
    db::SqlText order = db::SqlText::Identifier(field);
    // The direction is added as plain SQL after the identifier; inside it, the word would be taken
    // as part of the column name.
    if (descending_)
        order = order + db::SqlText(" DESC");
    MsColor.SetMacro(u"ORDER", order);
    const int section = Grid->ModelColumn(field);
    Grid->Header()->setSortIndicatorShown(true);
    Grid->Header()->setSortIndicator(section, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    RefreshList();
}

void TFColor::AssignColours()
{
    // Set in the constructor from the helper's Run, so the button and this method share one
    // action.
    assign_();
}
