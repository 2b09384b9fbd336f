/*
 * Lists the cheque print layouts of one bank with a preview of the current one, and edits a layout
 * as five printed elements, each with a length, a top and left distance and a font. The list hands
 * its commands an operation and the editor dialog; the editor turns its boxes into a record in
 * Store, and the operation sends that record to the database. The table kMarks ties the parts
 * together: its column names build the box names and the record's columns, and its rectangles
 * place the red marks on the sample cheque. Creation writes the whole layout, while editing writes
 * the elements only, so SetEditing must be called before an existing layout is edited.
 */
#include "treasury/UPrintCheqeList.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "treasury/UDasteCheqe_NE.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name given to TryDatabase for the list's own query in BankName; it equals the list's object
// name.
const QString kWho = QStringLiteral("F_PrintCheqeList");

// The meaning of a and b depends on the use: for a frame a is the top and b the left, for an arrow
// a is the left and b the top.
struct TMarkRect {
    int w, a, b;   // a width (or height) and two positions, in the order the element's table gives them
};
// Where the marks of each element go on the sample (the picture panel's pixels): the frame
// (width, top, left), the length line (width, left, top), the top line (height, left, top;
// none for the date) and the left line (width, left, top).
struct TElementMarks {
    // The ending shared by the element's columns and boxes: "price" gives W_price, T_price,
    // L_price, FN_price and FS_price.
    const char* column;
    const char* caption;
    TMarkRect frame, length, top, left;
    bool hasTop;
};
// Indexed by TChequeElement, so the rows must keep the order of that enum. The same order places
// the group boxes, leads the Enter key and picks the element that follows a font choice.
const TElementMarks kMarks[kChequeElements] = {
    {"price", "  مبلغ به عدد  ", {109, 105, 89}, {128, 78, 120}, {123, 186, -9}, {69, 31, 104}, true},
    {"date", "  تاريخ  ", {109, 3, 280}, {126, 271, 18}, {0, 0, 0}, {257, 31, 3}, false},
    {"invajh", "  در وجه  ", {217, 72, 168}, {235, 159, 87}, {87, 370, -6}, {142, 33, 71}, true},
    {"dprice", "  قيمت به حروف  ", {203, 55, 138}, {222, 127, 70}, {71, 328, -6}, {115, 32, 52}, true},
    {"ddate", "   توضيحات   ", {132, 26, 285}, {148, 276, 41}, {43, 404, -8}, {262, 32, 23}, true},
};
// Arrows for the paper itself, in the order length, left, top. The first is 409 pixels wide from x
// 33 at y 120; the second is 153 high from x 415 at y -6, so its upper end is clipped by the
// sample.
const TMarkRect kPaperLength{409, 33, 120}, kPaperWidth{153, 415, -6};
constexpr int kFrameHeight = 19, kLineThickness = 20;

// A red double-headed arrow along the widget's longer side.
class TArrowLine : public QWidget {
public:
    // Mouse events pass through the arrow to the sample below it.
    explicit TArrowLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor red(220, 0, 0);
        p.setPen(QPen(red, 2));
        p.setBrush(red);
        // The direction follows from the shape alone, so ShowMarks only has to set the geometry:
        // 128 by 20 is drawn across, 20 by 123 upright. A square would be drawn across.
        const bool horizontal = width() >= height();
        const int head = 6;
        if (horizontal) {
            const int y = height() / 2;
            // The shaft starts and ends 6 pixels in, inside the heads, which are 12 long; drawn to
            // the full length its 2-pixel pen would blunt the tips.
            p.drawLine(head, y, width() - head, y);
            p.drawPolygon(QPolygon({QPoint(0, y), QPoint(head * 2, y - head), QPoint(head * 2, y + head)}));
            p.drawPolygon(QPolygon({QPoint(width(), y), QPoint(width() - head * 2, y - head), QPoint(width() - head * 2, y + head)}));
        } else {
            const int x = width() / 2;
            p.drawLine(x, head, x, height() - head);
            p.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x - head, head * 2), QPoint(x + head, head * 2)}));
            p.drawPolygon(QPolygon({QPoint(x, height()), QPoint(x - head, height() - head * 2), QPoint(x + head, height() - head * 2)}));
        }
    }
};

// The sample cheque the marks are drawn on: the paper and the places of its printed parts.
class TSampleCheque : public QWidget {
public:
    explicit TSampleCheque(QWidget* parent) : QWidget(parent)
    {
        setLayoutDirection(Qt::LeftToRight);
        setFixedSize(460, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect paper(41, 4, 394, 135);
        p.fillRect(paper, QColor(236, 244, 236));
        p.setPen(QColor(120, 150, 120));
        p.drawRect(paper.adjusted(0, 0, -1, -1));
        // The printed lines are derived from the frames in kMarks, two pixels above each frame's
        // lower edge, so they follow a changed frame. The price's frame has top 105 and left 89,
        // so its line runs at y 122 from x 89 to 198.
        p.setPen(QColor(170, 190, 170));
        for (const TElementMarks& m : kMarks)
            p.drawLine(m.frame.b, m.frame.a + kFrameHeight - 2, m.frame.b + m.frame.w, m.frame.a + kFrameHeight - 2);
    }
};

const QString kMsgNoBank = QStringLiteral("لطفا نام بانك را وارد كنيد.");
const QString kMsgNoName = QStringLiteral("لطفاً نام چك را وارد نماييد.");
const QString kMsgNameTooLong = QStringLiteral("طول نام چك از حد مجاز عبور كرده است. حداكثر طول نام چك 50 مي باشد");
const QString kMsgDescPartial = QStringLiteral("لطفا ديگر مشخصات كادر توضيحات را وارد كنيد");

// The element's box of a dimension: 'W' length, 'T' top, 'L' left.
QLineEdit* box(const TF_PrintCheqeList_NE::Element& e, char d) { return d == 'W' ? e.W : d == 'T' ? e.T : e.L; }

} // namespace

// Gives only the ending of the column name; the prefix for the dimension or the font is put before
// it.
QString ChequeElementColumn(TChequeElement e) { return QString::fromLatin1(kMarks[int(e)].column); }

// One procedure call takes the layout's head and its elements together. A result of -3 means the
// name is taken and is tied to C_Name; -1 is the general failure. C_Pic may be null, which is how
// Store passes a layout without a picture.
const TOperation kNewSetCheqe{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_SetCheqe;1"),
    .args = {"C_Name",    "C_Length",  "C_Width",   "B_Code",    OrNull("C_Pic"), "T_Date",    "W_Date",    "L_Date",
             "FN_Date",   "FS_Date",   "T_Price",   "W_Price",   "L_Price",       "FN_Price",  "FS_Price",  "T_DPrice",
             "L_DPrice",  "W_DPrice",  "FN_DPrice", "FS_DPrice", "T_DDate",       "L_DDate",   "W_DDate",   "FN_DDate",
             "FS_DDate",  "T_InVajh",  "L_InVajh",  "W_InVajh",  "FN_inVajh",     "FS_inVajh"},
    .outcomes = {{-3, "مدل چاپي چكي با اين نام تعريف شده است .", "C_Name"}, {-1, "ثبت بدرستي انجام نشد."}},
    .failure = QStringLiteral("ثبت بدرستي انجام نشد."),
    .errorDetail = true,
    .done = QStringLiteral("مقدار مورد نظر به درستي ذخيره شد"),
    .changes = {QStringLiteral("H_CheqeChap")},
};

// Writes the element columns of D_CheqeChap and nothing of the layout's head. A new box for the
// name, the paper size or the picture would have no effect on editing unless this statement, its
// arguments and SetEditing are changed together.
const TOperation kEditSetCheqe{
    .preset = TOpPreset::Change,
    .statement = QStringLiteral(
        "UPDATE dbo.D_CheqeChap SET "
        "W_invajh = CAST(:W_invajh AS integer), T_invajh = CAST(:T_invajh AS integer), L_invajh = CAST(:L_invajh AS integer), "
        "FN_invajh = :FN_invajh, FS_invajh = CAST(:FS_invajh AS integer), "
        "W_date = CAST(:W_date AS integer), T_date = CAST(:T_date AS integer), L_date = CAST(:L_date AS integer), "
        "FN_date = :FN_date, FS_date = CAST(:FS_date AS integer), "
        "W_price = CAST(:W_price AS integer), T_price = CAST(:T_price AS integer), L_price = CAST(:L_price AS integer), "
        "FN_price = :FN_price, FS_price = CAST(:FS_price AS integer), "
        "W_dprice = CAST(:W_dprice AS integer), T_dprice = CAST(:T_dprice AS integer), L_dprice = CAST(:L_dprice AS integer), "
        "FN_dprice = :FN_dprice, FS_dprice = CAST(:FS_dprice AS integer), "
        "W_ddate = CAST(:W_ddate AS integer), T_ddate = CAST(:T_ddate AS integer), L_ddate = CAST(:L_ddate AS integer), "
        "FN_ddate = :FN_ddate, FS_ddate = CAST(:FS_ddate AS integer) "
        "WHERE cid = CAST(:CId AS integer)"),
    .args = {"W_invajh", "T_invajh", "L_invajh", "FN_invajh", "FS_invajh", "W_date",  "T_date",  "L_date",  "FN_date",
             "FS_date",  "W_price",  "T_price",  "L_price",   "FN_price",  "FS_price", "W_dprice", "T_dprice", "L_dprice",
             "FN_dprice", "FS_dprice", "W_ddate", "T_ddate",  "L_ddate",   "FN_ddate", "FS_ddate", "CId"},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("CId"),
    .changes = {QStringLiteral("D_CheqeChap")},
};

// The procedure's parameter cid takes the record's CId. A result of zero or more counts as done, a
// negative one as a failure.
const TOperation kDelSetCheqe{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_SetCheqe;1"),
    .args = {TArg("cid", "CId")},
    .success = TSuccess::NonNegative,
    .errorDetail = true,
    .changes = {QStringLiteral("H_CheqeChap")},
};

// ---------------------------------------------------------------------------------------
// The editor.

TF_PrintCheqeList_NE::TF_PrintCheqeList_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_PrintCheqeList_NE"));
    setWindowTitle(QStringLiteral("مشخصات چاپ چك"));
    // The paper size and the element distances share this narrow box; the limits of each are
    // checked later, in Validate.
    auto number = [this](const char* name) {
        auto* e = ui::Named(new ui::LatinEdit(this, 3, QStringLiteral("0-9")), name);
        e->setMaximumWidth(60);
        return e;
    };
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    EdBankName = ui::Named(new QLineEdit(this), "EdBankName");
    EdBankName->setReadOnly(true);
    EdName = ui::Named(new QLineEdit(this), "EdName");
    EdLength = number("EdLength");
    EdWidth = number("EdWidth");
    head->addWidget(new QLabel(QStringLiteral("نام بانك :"), this), 0, 0);
    head->addWidget(EdBankName, 0, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("نام تعريفي چك :"), this), 1, 0);
    head->addWidget(EdName, 1, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("طول چك :"), this), 2, 0);
    head->addWidget(EdLength, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("عرض چك :"), this), 2, 2);
    head->addWidget(EdWidth, 2, 3);
    B_LoadPic = ui::Named(new QPushButton(QStringLiteral("فراخواني تصوير "), this), "B_LoadPic");
    B_ScanPic = ui::Named(new QPushButton(QStringLiteral("اسكن تصوير"), this), "B_ScanPic");
    B_ScanPic->setEnabled(false);   // no scanner is driven
    auto* pics = new QHBoxLayout;
    pics->addWidget(B_LoadPic);
    pics->addWidget(B_ScanPic);
    pics->addStretch(1);
    head->addLayout(pics, 3, 0, 1, 4);
    head->addWidget(new QLabel(QStringLiteral("تمامي فاصله ها به ميلي متر مي باشد."), this), 4, 0, 1, 4);
    // The layout's picture at the top right, its boxes beside it.
    ImgCheque = ui::Named(new QLabel(this), "ImgCheque");
    ImgCheque->setFixedSize(260, 110);
    ImgCheque->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed box, so its proportions on screen need not be those of
    // the bitmap.
    ImgCheque->setScaledContents(true);
    top->addWidget(ImgCheque, 0, Qt::AlignTop);
    top->addLayout(head);
    top->addStretch(1);
    root->addLayout(top);

    // The sample cheque and its marks.
    PSample = ui::Named(new TSampleCheque(this), "PSample");
    // The frame and the arrow are children of the sample, so the pixels of kMarks count from its
    // top left corner wherever the layout puts it.
    MarkFrame = ui::Named(new QWidget(PSample), "MarkFrame");
    MarkFrame->setStyleSheet(QStringLiteral("border: 2px solid rgb(220, 0, 0);"));
    MarkFrame->setAttribute(Qt::WA_StyledBackground);
    MarkFrame->hide();
    MarkLine = new TArrowLine(PSample);
    MarkLine->setObjectName(QStringLiteral("MarkLine"));
    MarkLine->hide();
    root->addWidget(PSample, 0, Qt::AlignHCenter);
    // Each tick flips the frame between shown and hidden. The timer is not started here: ShowMarks
    // starts it when a box of an element gets the focus.
    Blink = new sys::Timer(this, 1000);
    connect(Blink, &sys::Timer::Timeout, this, [this] { MarkFrame->setVisible(!MarkFrame->isVisible()); });

    // The elements, in the entry order.
    auto* groups = new QGridLayout;
    for (int i = 0; i < kChequeElements; ++i) {
        auto* g = new QGroupBox(QString::fromUtf8(kMarks[i].caption), this);
        auto* gl = new QGridLayout(g);
        const QString c = QString::fromLatin1(kMarks[i].column);
        // E and kMarks run in parallel: E[i] holds the boxes of the element described by
        // kMarks[i].
        Element& e = E[i];
        e.W = number(("W_" + c).toLatin1().constData());
        e.T = number(("T_" + c).toLatin1().constData());
        e.L = number(("L_" + c).toLatin1().constData());
        e.FN = ui::Named(new QLineEdit(g), ("FN_" + c).toLatin1().constData());
        e.FS = ui::Named(new QLineEdit(g), ("FS_" + c).toLatin1().constData());
        // The font's name and size can't be typed; they change only through ChooseFont, which
        // keeps them to what the font dialog returns.
        for (QLineEdit* f : {e.FN, e.FS}) {
            f->setReadOnly(true);
            f->setLayoutDirection(Qt::LeftToRight);
        }
        e.FS->setMaximumWidth(40);
        e.B_FN = ui::Named(new QToolButton(g), ("B_FN_" + c).toLatin1().constData());
        e.B_FS = ui::Named(new QToolButton(g), ("B_FS_" + c).toLatin1().constData());
        for (QToolButton* b : {e.B_FN, e.B_FS}) {
            b->setText(QStringLiteral("..."));
            // A click on the button doesn't take the focus from the box being filled, so the marks
            // stay until ChooseFont moves on.
            b->setFocusPolicy(Qt::NoFocus);
        }
        gl->addWidget(new QLabel(QStringLiteral("طول كادر :"), g), 0, 0);
        gl->addWidget(e.W, 0, 1);
        gl->addWidget(new QLabel(QStringLiteral("از بالا :"), g), 0, 2);
        gl->addWidget(e.T, 0, 3);
        gl->addWidget(new QLabel(QStringLiteral("از چپ :"), g), 0, 4);
        gl->addWidget(e.L, 0, 5);
        gl->addWidget(new QLabel(QStringLiteral("قلم :"), g), 1, 0);
        auto* fn = new QHBoxLayout;
        fn->addWidget(e.FN, 1);
        fn->addWidget(e.B_FN);
        gl->addLayout(fn, 1, 1, 1, 3);
        auto* fs = new QHBoxLayout;
        fs->addWidget(e.FS);
        fs->addWidget(e.B_FS);
        gl->addWidget(new QLabel(QStringLiteral("اندازه :"), g), 1, 4);
        gl->addLayout(fs, 1, 5);
        // Two groups to a row; the fifth, i = 4, falls on row 2, column 0 and spans both columns.
        groups->addWidget(g, i / 2, i % 2, 1, i == kChequeElements - 1 ? 2 : 1);
        const auto el = TChequeElement(i);
        connect(e.B_FN, &QToolButton::clicked, this, [this, el] { ChooseFont(el, false); });
        connect(e.B_FS, &QToolButton::clicked, this, [this, el] { ChooseFont(el, true); });
    }
    root->addLayout(groups);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("ثبت    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Ecs"));
    // The button's existing connections to this dialog are cut first; otherwise they would run as
    // well as the plain close below.
    disconnect(B_Cancel, nullptr, this, nullptr);
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    AskOnLeave(EdBankName);
    connect(B_LoadPic, &QPushButton::clicked, this, &TF_PrintCheqeList_NE::LoadPicture);

    // Ties each box to its record column. TEditDialog's Load and Store work from these entries, so
    // a box left out here would be neither filled nor read by them.
    Fields.Add(QStringLiteral("B_Name"), EdBankName, TFieldKind::Text);
    Fields.Add(QStringLiteral("C_Name"), EdName, TFieldKind::Text);
    Fields.Add(QStringLiteral("C_Length"), EdLength, TFieldKind::Text);
    Fields.Add(QStringLiteral("C_Width"), EdWidth, TFieldKind::Text);
    // The path of the Enter key. The font sizes are left out on purpose: choosing a font fills
    // name and size together and moves the focus itself.
    order_ = {EdBankName, EdName, EdLength, EdWidth, B_LoadPic};
    for (int i = 0; i < kChequeElements; ++i) {
        const QString c = QString::fromLatin1(kMarks[i].column);
        for (auto [prefix, w] : {std::pair{"W_", E[i].W}, std::pair{"T_", E[i].T}, std::pair{"L_", E[i].L},
                                 std::pair{"FN_", E[i].FN}, std::pair{"FS_", E[i].FS}})
            Fields.Add(QString::fromLatin1(prefix) + c, w, TFieldKind::Text);
        order_ << E[i].W << E[i].T << E[i].L << E[i].FN;
    }
    order_ << B_Ok;
    for (QWidget* w : order_)
        w->installEventFilter(this);
    // The size boxes are outside the Enter path but still need the filter, for their marks and so
    // that Enter opens the font dialog.
    for (const Element& e : E)
        e.FS->installEventFilter(this);
    B_Cancel->installEventFilter(this);
    SetFirstBox(EdName);
}

// Locks what the edit statement doesn't write: name, paper size and picture. The first box becomes
// the first element's length, since the name can't take the focus. The flag also steers Store,
// which then leaves C_Pic alone and stores an empty font size as 0.
void TF_PrintCheqeList_NE::SetEditing(bool on)
{
    editing_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{EdName, EdLength, EdWidth, B_LoadPic})
        w->setEnabled(!on);
    SetFirstBox(on ? E[0].W : EdName);
}

void TF_PrintCheqeList_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    // The stored picture is only shown. picture_ stays empty, as it holds just the bytes of a file
    // picked in this dialog; a null or unreadable picture leaves the label as it was.
    const QByteArray pic = r.Value(u"C_Pic").toByteArray();
    QPixmap p;
    if (!pic.isEmpty() && p.loadFromData(pic))
        ImgCheque->setPixmap(p);
}

// The base class first copies the boxes as they stand, then the values are replaced by cleaned
// ones: the name trimmed, the numbers as integers. The order matters, as the base copy would
// otherwise bring the raw texts back.
void TF_PrintCheqeList_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("C_Name"), EdName->text().trimmed());
    for (const char* f : {"C_Length", "C_Width"})
        r.Set(QString::fromLatin1(f), r.Value(QString::fromLatin1(f)).toString().toInt());
    // Empty numbers as 0, an empty font name as an empty text, an empty font size as 10 on
    // creation and 0 on editing (the description may be left out; the template then has
    // nothing to print there).
    for (int i = 0; i < kChequeElements; ++i) {
        const QString c = QString::fromLatin1(kMarks[i].column);
        for (const char* d : {"W_", "T_", "L_"})
            r.Set(QString::fromLatin1(d) + c, r.Value(QString::fromLatin1(d) + c).toString().toInt());
        r.Set(QStringLiteral("FN_") + c, E[i].FN->text());
        const QString size = E[i].FS->text().trimmed();
        r.Set(QStringLiteral("FS_") + c, size.isEmpty() ? (editing_ ? 0 : 10) : size.toInt());
    }
    // The picture goes out as the file's own bytes, not as a re-encoded pixmap. Without a picked
    // picture the column is set to null.
    if (!editing_)
        r.Set(QStringLiteral("C_Pic"), ImgCheque->pixmap().isNull() || picture_.isEmpty() ? QVariant() : QVariant(picture_));
}

// Stops at the first fault and hands its box and message to Refuse, so the order of the checks is
// the order in which the user hears of them.
bool TF_PrintCheqeList_NE::Validate()
{
    if (EdBankName->text().trimmed().isEmpty())
        return Refuse(EdBankName, kMsgNoBank);
    const QString name = EdName->text().trimmed();
    if (name.isEmpty())
        return Refuse(EdName, kMsgNoName);
    // Counted after trimming, the same text Store saves: 50 characters pass, 51 are refused.
    if (name.size() > 50)
        return Refuse(EdName, kMsgNameTooLong);
    const Element &pay = E[int(TChequeElement::InVajh)], &date = E[int(TChequeElement::Date)],
                  &price = E[int(TChequeElement::Price)], &words = E[int(TChequeElement::DPrice)],
                  &desc = E[int(TChequeElement::DDate)];
    // The required boxes with their limits, in the millimetres the dialog announces: 210 for
    // lengths and left distances, 100 for the paper's width and the top distances. The limit
    // itself is allowed, so 210 passes and 211 is refused. The description is absent because it
    // may be left out.
    const struct {
        QLineEdit* box;
        int limit;
        const char* empty;
        const char* over;
    } checks[] = {
        {EdLength, 210, "لطفاًطول چك را وارد  نماييد.", "طول چك از حد مجاز عبور كرده است."},
        {EdWidth, 100, "لطفا عرض چك را وارد نماييد.", "عرض چك از حد مجاز عبور كرده است"},
        {pay.T, 100, "لطفا فاصله كادر در وجه از سمت بالا را وارد نماييد.", "فاصله از سمت بالا  كادر در وجه از حد مجاز عبور كرده است "},
        {pay.L, 210, "لطفا فاصله كادر در وجه از سمت چپ را وارد نماييد.", "فاصله از سمت چپ كادر ، در وجه از حد مجاز عبور كرده است "},
        {pay.W, 210, "لطفا طول كادر در وجه را وارد نماييد.", "طول كادر در وجه از حد مجاز عبور كرده است."},
        {date.W, 210, "لطفا طول كادر تاريخ را وارد نماييد.", "طول كادر تاريخ از حد مجاز عبور كرده است."},
        {date.T, 100, "لطفا فاصله كادر تاريخ  از سمت بالا را وارد نماييد.", "فاصله از سمت بالاي كادر تاريخ از حد مجاز عبور كرده است"},
        {date.L, 210, "لطفا فاصله كادر تاريخ  از سمت چپ را وارد نماييد.", "فاصله از سمت چپ كادر تاريخ از حد مجاز عبور كرده است"},
        {price.W, 210, "لطفا طول كادر مبلغ را وارد نماييد.", "طول كادر مبلغ از حد مجاز عبور كرده است."},
        {price.T, 100, "لطفا فاصله كادر مبلغ از سمت بالا را وارد نماييد.", "فاصله از سمت بالاي كادر مبلغ از حد مجاز عبور كرده است"},
        {price.L, 210, "لطفا فاصله كادر مبلغ از سمت چپ را وارد نماييد.", "فاصله از سمت چپ كادر مبلغ از حد مجاز عبور كرده است"},
        {words.W, 210, "لطفا طول كادر  توضيح مبلغ را وارد نماييد.", "طول كادر توضيح مبلغ از حد مجاز عبور كرده است."},
        {words.T, 100, "لطفا فاصله كادر توضيح مبلغ از سمت بالا را وارد نماييد.", "فاصله از سمت بالاي كادر توضيح مبلغ از حد مجاز عبور كرده است"},
        {words.L, 210, "لطفا فاصله كادر توضيح مبلغ از سمت چپ را وارد نماييد.", "فاصله از سمت چپ كادرتوضيح مبلغ از حد مجاز عبور كرده است"},
    };
    for (const auto& c : checks) {
        const QString t = c.box->text().trimmed();
        if (t.isEmpty())
            return Refuse(c.box, QString::fromUtf8(c.empty));
        if (t.toInt() > c.limit)
            return Refuse(c.box, QString::fromUtf8(c.over));
    }
    // The description: its three boxes all or none.
    const int given = int(!desc.W->text().trimmed().isEmpty()) + int(!desc.T->text().trimmed().isEmpty())
        + int(!desc.L->text().trimmed().isEmpty());
    // With a length and a top but no left distance, given is 2 and the left box is refused. Counts
    // of 0 and 3 go on to the limits.
    if (given != 0 && given != 3) {
        for (QLineEdit* b : {desc.W, desc.T, desc.L})
            if (b->text().trimmed().isEmpty())
                return Refuse(b, kMsgDescPartial);
    }
    const struct {
        QLineEdit* box;
        int limit;
        const char* over;
    } described[] = {
        {desc.W, 210, "طول كادر توضيحات از حد مجاز عبور كرده است."},
        {desc.L, 210, "فاصله از سمت چپ كادر توضيحات از حد مجاز عبور كرده است"},
        {desc.T, 100, "فاصله از سمت بالاي كادرتوضيحات از حد مجاز عبور كرده است"},
    };
    // Runs for a description left out too: an empty text converts to 0, which is within each
    // limit.
    for (const auto& c : described)
        if (c.box->text().trimmed().toInt() > c.limit)
            return Refuse(c.box, QString::fromUtf8(c.over));
    return true;
}

void TF_PrintCheqeList_NE::LoadPicture()
{
    // PictureFile, when set, supplies the path in place of the file dialog. An empty path means
    // nothing was chosen and changes nothing.
    const QString file = PictureFile ? PictureFile()
                                     : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    QPixmap p;
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    // The bytes are decoded before anything is kept, so a file that is no picture leaves both the
    // earlier picture and picture_ untouched. The two are set together, as Store looks at both.
    if (!p.loadFromData(bytes))
        return;
    picture_ = bytes;
    ImgCheque->setPixmap(p);
}

// Shared by the font buttons and the Enter key. With sizeOnly a family picked in the dialog is
// ignored and only the size is taken over; otherwise both are. Cancelling changes neither the
// boxes nor the focus.
void TF_PrintCheqeList_NE::ChooseFont(TChequeElement el, bool sizeOnly)
{
    Element& e = E[int(el)];
    QFont start(e.FN->text().isEmpty() ? font().family() : e.FN->text());
    // An empty size, or the 0 Store writes for one on editing, is no valid point size, so the
    // default size is kept as the start.
    if (e.FS->text().toInt() > 0)
        start.setPointSize(e.FS->text().toInt());
    QFontDialog d(start, this);
    if (ui::ExecModal(d) != QDialog::Accepted)
        return;
    const QFont chosen = d.selectedFont();
    if (!sizeOnly)
        e.FN->setText(chosen.family());
    e.FS->setText(QString::number(chosen.pointSize()));
    // On to the next element's first box (after the last, the save).
    const int next = int(el) + 1;
    if (next < kChequeElements)
        E[next].W->setFocus();
    else
        B_Ok->setFocus();
}

// Called on each focus change the filter sees. It clears the former marks first, so a box with no
// marks of its own, such as the name, leaves the sample plain.
void TF_PrintCheqeList_NE::ShowMarks(QWidget* w)
{
    // Stopped before the frame is hidden; a tick after the hiding would show it again.
    Blink->Stop();
    MarkFrame->hide();
    MarkLine->hide();
    // The first number is the width of a horizontal arrow but the height of an upright one. The
    // price's length {128, 78, 120} becomes 128 by 20 at x 78, y 120; its top {123, 186, -9}
    // becomes 20 by 123 at x 186, y -9.
    auto line = [this](const TMarkRect& r, bool horizontal) {
        if (horizontal)
            MarkLine->setGeometry(r.a, r.b, r.w, kLineThickness);
        else
            MarkLine->setGeometry(r.a, r.b, kLineThickness, r.w);
        MarkLine->show();
        MarkLine->raise();
    };
    // The paper's own sizes get an arrow only, without the blinking frame, as no element is meant.
    if (w == EdLength) {
        line(kPaperLength, true);
        return;
    }
    if (w == EdWidth) {
        line(kPaperWidth, false);
        return;
    }
    for (int i = 0; i < kChequeElements; ++i) {
        const Element& e = E[i];
        if (w != e.W && w != e.T && w != e.L && w != e.FN && w != e.FS)
            continue;
        const TElementMarks& m = kMarks[i];
        // A frame gives its top before its left, so the two are swapped here for setGeometry.
        MarkFrame->setGeometry(m.frame.b, m.frame.a, m.frame.w, kFrameHeight);
        MarkFrame->show();
        MarkFrame->raise();
        Blink->Start();
        // The font boxes match none of these cases and show the frame alone, and so does the
        // date's top box, whose table row has no top line.
        if (w == e.W)
            line(m.length, true);
        else if (w == e.L)
            line(m.left, true);
        else if (w == e.T && m.hasTop)
            line(m.top, false);
        return;
    }
}

// Sees the events of the watched boxes and buttons before they do. Focus changes only move the
// marks, and a plain Enter is turned into a step along the dialog. Returning true swallows the
// key; false lets the widget handle it.
bool TF_PrintCheqeList_NE::eventFilter(QObject* o, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (ev->type() == QEvent::FocusIn && w) {
        ShowMarks(w);
        return false;
    }
    if (ev->type() != QEvent::KeyPress || !w)
        return TEditDialog::eventFilter(o, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    // The keypad's Enter carries KeypadModifier and is therefore let through; Enter with Shift,
    // Ctrl or Alt is not treated as a step.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
        return false;
    // These cases come before the general step. Enter on a font box opens the font dialog, and so
    // does a filled left distance, whose next stop is the font. An empty left distance falls
    // through and keeps the focus.
    for (int i = 0; i < kChequeElements; ++i) {
        if (w == E[i].FN || w == E[i].FS) {
            ChooseFont(TChequeElement(i), w == E[i].FS);
            return true;
        }
        if (w == E[i].L && !E[i].L->text().trimmed().isEmpty()) {
            ChooseFont(TChequeElement(i), false);
            return true;
        }
    }
    // Enter on the save button confirms directly, without relying on the button being the default
    // one.
    if (w == B_Ok) {
        Confirm();
        return true;
    }
    if (w == B_LoadPic) {
        LoadPicture();
        // The focus goes on to the first element whether or not a picture was chosen, since the
        // picture is optional.
        E[0].W->setFocus();
        return true;
    }
    // An empty box keeps the focus.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly() && e->text().trimmed().isEmpty())
        return true;
    // A widget outside the path, such as the cancel button, has index -1; the loop then never runs
    // and the key goes to the widget. Disabled boxes are stepped over, so on editing the locked
    // head is not visited.
    const int at = order_.indexOf(w);
    for (int i = at + 1; at >= 0 && i < order_.size(); ++i)
        if (order_[i]->isEnabled()) {
            order_[i]->setFocus();
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------
// The list.

TF_PrintCheqeList::TF_PrintCheqeList(QWidget* owner, const TPrintCheqeListOpen& open)
    : TListForm(owner), BankCode(open.BankCode), MsList(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("F_PrintCheqeList"));
    setWindowTitle(QStringLiteral("نمايش چك هاي چاپ شده"));
    PageControl->tabBar()->hide();
    // The row carries the columns the editor's boxes are tied to, with CId and C_Pic besides, so a
    // column added to the editor must be added here too. The left join keeps a layout listed even
    // when it has no row in D_CheqeChap; its element boxes are then empty.
    MsList.SetSQL(QStringLiteral(
        "SELECT h.CId, h.C_Name, h.C_Pic, h.C_Length, h.C_Width, b.B_Name, h.B_Code, "
        "d.W_invajh, d.T_invajh, d.L_invajh, d.FN_invajh, d.FS_invajh, d.W_date, d.T_date, d.L_date, d.FN_date, d.FS_date, "
        "d.W_price, d.T_price, d.L_price, d.FN_price, d.FS_price, d.W_dprice, d.T_dprice, d.L_dprice, d.FN_dprice, d.FS_dprice, "
        "d.W_ddate, d.T_ddate, d.L_ddate, d.FN_ddate, d.FS_ddate\n"
        "FROM dbo.H_CheqeChap h JOIN dbo.Bank b ON b.B_Code = h.B_Code LEFT JOIN dbo.D_CheqeChap d ON d.cid = h.CId\n"
        "WHERE h.B_Code = :BankCode ORDER BY h.C_Name"));
    MsList.ParamByName(u"BankCode").SetAsString(BankCode.trimmed());
    SetListDataSet(&MsList, QStringLiteral("CId"));
    SetSearchField(QStringLiteral("C_Name"), QStringLiteral("نام تعريفي چك :"));
    Grid->SetColumns({{QStringLiteral("C_Width"), QStringLiteral("عرض چك"), 70, true, true},
                      {QStringLiteral("C_Length"), QStringLiteral("طول چك"), 70, true, true},
                      {QStringLiteral("C_Name"), QStringLiteral("نام تعريفي چك"), 200, true, true},
                      {QStringLiteral("B_Name"), QStringLiteral("نام بانك"), 160, true, true}});
    auto* preview = new QGroupBox(QStringLiteral("پيش نمايش چك"), Tb_List);
    auto* pl = new QVBoxLayout(preview);
    ImgPreview = ui::Named(new QLabel(preview), "ImgPreview");
    ImgPreview->setFixedSize(394, 135);
    ImgPreview->setScaledContents(true);
    ImgPreview->setFrameShape(QFrame::Box);
    pl->addWidget(ImgPreview, 0, Qt::AlignHCenter);
    // The preview is added to the page's layout only if that is a box layout; the check guards the
    // cast.
    if (auto* l = qobject_cast<QBoxLayout*>(Tb_List->layout()))
        l->addWidget(preview);
    // Both handlers are set before OpenList, so the first opening already shows a picture.
    // AfterOpen is there as well as AfterScroll so that an opening refreshes the preview by
    // itself.
    MsList.AfterScroll = [this](db::DataSet&) { showPreview(); };
    MsList.AfterOpen = [this](db::DataSet&) { showPreview(); };
    OpenList();

    // One factory serves creation and editing; what differs between them is set in prepare.
    const auto dialog = [](QWidget* owner) -> TEditDialog* { return new TF_PrintCheqeList_NE(owner); };
    // A new layout has no row to take its bank from, so code and name are put in here: B_Code for
    // the procedure, B_Name for the read-only box. An empty name makes the editor refuse to save,
    // as Validate demands a bank.
    SetCommand(CmdNew, {.op = &kNewSetCheqe, .dialog = dialog, .title = QStringLiteral("مشخصات چاپ چك"),
                        .prepare = [this](TRecord& r, TEditDialog&) {
                            r.Set(QStringLiteral("B_Code"), BankCode.trimmed());
                            r.Set(QStringLiteral("B_Name"), BankName());
                        }});
    // The cast holds because the factory of this same command makes no other dialog.
    SetCommand(CmdEdit, {.op = &kEditSetCheqe, .dialog = dialog, .title = QStringLiteral("مشخصات چاپ چك"),
                         .prepare = [](TRecord&, TEditDialog& d) { static_cast<TF_PrintCheqeList_NE&>(d).SetEditing(true); }});
    SetCommand(CmdDelete, {.op = &kDelSetCheqe, .confirm = QStringLiteral("آيا مطمئن به حذف هستيد ؟")});
    // The layouts are the bank's: its change right.
    for (Command c : {CmdNew, CmdEdit, CmdDelete})
        SetRight(c, [] { return UserAccess.F_Bank.Has(TI_Edit); });
    // Creation and deletion name H_CheqeChap as changed, editing names D_CheqeChap; the list shows
    // columns of both, so it has to watch both.
    WatchTables({QStringLiteral("H_CheqeChap"), QStringLiteral("D_CheqeChap")});
}

// Asks the bank table rather than the list, which has no row to read while the bank has no
// layouts. An unknown code or a failed query gives an empty text.
QString TF_PrintCheqeList::BankName() const
{
    QString name;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT btrim(B_Name) FROM dbo.Bank WHERE B_Code = :BankCode"));
        q.ParamByName(u"BankCode").SetAsString(BankCode.trimmed());
        q.Open();
        if (!q.IsEmpty())
            name = q.Fields(0).AsString();
    });
    return name;
}

// Starts from an empty pixmap, so an empty list, a layout without a picture and unreadable bytes
// all clear the label instead of leaving the picture of the former row.
void TF_PrintCheqeList::showPreview()
{
    QPixmap p;
    if (MsList.Active() && !MsList.IsEmpty()) {
        const QByteArray bytes = MsList.FieldByName(u"C_Pic").Value().toByteArray();
        if (!bytes.isEmpty())
            p.loadFromData(bytes);
    }
    ImgPreview->setPixmap(p);
}

void RegisterChequeBookScreens()
{
    // The bank list's layouts of its current bank, and the cheque-book list's new book
    // (whose store is NewChequeBook's).
    RegisterScreenWith<TPrintCheqeListOpen>(QStringLiteral("TF_PrintCheqeList"),
                                            [](QWidget* owner, const TPrintCheqeListOpen& o) -> QWidget* {
                                                return new TF_PrintCheqeList(owner, o);
                                            });
    // The same name is registered with a default open value too, for an opening that brings no
    // bank of its own.
    RegisterScreen<TF_PrintCheqeList, TPrintCheqeListOpen>(QStringLiteral("TF_PrintCheqeList"), {});
    RegisterScreen<TF_PrintCheqeList_NE>(QStringLiteral("TF_PrintCheqeList_NE"));
    RegisterScreen<TFDasteCheqe_NE>(QStringLiteral("TFDasteCheqe_NE"));
    // When opened for a bank, the new-book dialog is built as usual and only its header is changed
    // to name that bank.
    RegisterScreenWith<TDasteCheqeOpen>(QStringLiteral("TFDasteCheqe_NE"), [](QWidget* owner, const TDasteCheqeOpen& o) -> QWidget* {
        auto* d = new TFDasteCheqe_NE(owner);
        d->L_Header->setText(QStringLiteral("تعريف دسته چك براي بانك ") + o.bankName);
        return d;
    });
}
