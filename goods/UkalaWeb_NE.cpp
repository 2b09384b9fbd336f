/*
 * Loads, shows and saves the web-site fields of one goods item. OpenGoodsWebProperties drives the
 * work: one guarded database call fills the dialog's boxes, the modal dialog lets the user change
 * them, and a second guarded call writes them back. The flags web, loaded and status carry the
 * outcome out of the lambdas, since a return inside a lambda ends only the lambda. The dialog
 * class reads and writes no data itself; it lays out the boxes and checks the description.
 */
#include "goods/UkalaWeb_NE.h"

#include "core/ErrorLog.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/UPictureBox.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FkalaWeb_NE");

TPictureBox* pictureBox(QWidget* parent, const char* name)
{
    auto* b = ui::Named(new TPictureBox(parent), name);
    b->SetSizeLimit(0);   // the web pictures take files of any size
    return b;
}

QGroupBox* framed(QWidget* parent, const QString& caption, QWidget* inside)
{
    auto* g = new QGroupBox(caption, parent);
    auto* v = new QVBoxLayout(g);
    // Adding the widget to the frame's layout also makes the frame its parent, so a box created as
    // the dialog's child moves under the frame.
    v->addWidget(inside);
    return g;
}

} // namespace

TFkalaWeb_NE::TFkalaWeb_NE(QWidget* owner) : TCtrlPDialog(owner)
{
    setObjectName(QStringLiteral("FkalaWeb_NE"));
    setWindowTitle(QStringLiteral("مشخصات کالا در وب سايت"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    CX_Code = ui::Named(new QLineEdit(this), "CX_Code");
    CX_Code->setReadOnly(true);
    CX_Code->setLayoutDirection(Qt::LeftToRight);
    Cx_Name = ui::Named(new QLineEdit(this), "Cx_Name");
    Cx_Name->setReadOnly(true);
    head->addRow(QStringLiteral("کد کالا :"), CX_Code);
    head->addRow(QStringLiteral("نام کالا:"), Cx_Name);
    root->addLayout(head);
    auto* pictures = new QHBoxLayout;
    Image1 = pictureBox(this, "Image1");
    Image2 = pictureBox(this, "Image2");
    Image3 = pictureBox(this, "Image3");
    pictures->addWidget(framed(this, QStringLiteral("تصوير کوچک :"), Image1));
    pictures->addWidget(framed(this, QStringLiteral("تصوير متوسط :"), Image2));
    pictures->addWidget(framed(this, QStringLiteral("تصوير بزرگ :"), Image3));
    root->addLayout(pictures, 1);
    auto* fields = new QFormLayout;
    Cx_Rate = ui::Named(new QDoubleSpinBox(this), "Cx_Rate");
    // The arrows step by 0.5, but one decimal is kept, so a typed 3.7 stands. A stored rate
    // outside the range is pulled into it on loading: 0 would show as 1.
    Cx_Rate->setRange(1, 5);
    Cx_Rate->setDecimals(1);
    Cx_Rate->setSingleStep(0.5);
    Cx_Rate->setValue(1);
    Cx_Rate->setLayoutDirection(Qt::LeftToRight);
    Cx_Rate->setMaximumWidth(90);
    Cx_Desc = ui::Named(new QPlainTextEdit(this), "Cx_Desc");
    Cx_Desc->setTabChangesFocus(true);
    Cx_Desc->setMaximumHeight(90);
    fields->addRow(QStringLiteral("امتياز کالا:"), Cx_Rate);
    fields->addRow(QStringLiteral("شرح :"), Cx_Desc);
    root->addLayout(fields);
    B_Ok->setText(QStringLiteral("تاييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));
    root->addWidget(ButtonRow());
    resize(720, 460);

    Cx_Rate->installEventFilter(this);
}

void TFkalaWeb_NE::FormShow()
{
    ui::CentreInWorkArea(this);
    Cx_Rate->setFocus();
}

bool TFkalaWeb_NE::Validate()
{
    // Trimming serves the test alone: a description of spaces is refused, while an accepted one is
    // saved exactly as typed.
    if (Cx_Desc->toPlainText().trimmed().isEmpty())
        return Refuse(Cx_Desc, QStringLiteral("شرح کالا را وارد نمائيد."));
    return true;
}

// Return or the keypad's Enter in the rating box confirms the dialog, and returning true keeps the
// key from the spin box. Other watched events go on to the base class.
bool TFkalaWeb_NE::eventFilter(QObject* o, QEvent* e)
{
    if (o == Cx_Rate && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Confirm();
            return true;
        }
    }
    return TCtrlPDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------

bool OpenGoodsWebProperties(QWidget* owner, const QString& kCode)
{
    if (!UserAccess.F_Kala.Has(TypeKalaForm::K_WebOption)) {
        ShowRefusal(TRefusal::Operation);
        return false;
    }
    // The trimmed code is used for the load and for both writes, so all of them address the same
    // item.
    const QString code = kCode.trimmed();
    TFkalaWeb_NE dlg(owner);
    // An item that is not found leaves web false and so gets the same message as one switched off
    // for the web site.
    bool web = false, loaded = true;
    if (!TryDatabase(kWho, {}, [&] {
            db::StoredProc q(&company());
            q.SetStoredProcName(QStringLiteral("GoodsWebProperties"));
            BindParams(q, {{"Item_Code", code}});
            q.Open();
            if (q.IsEmpty())
                return;
            web = q.FieldByName(u"K_WebView").AsBoolean();
            if (!web)
                return;
            dlg.CX_Code->setText(q.FieldByName(u"K_Code").AsString());
            dlg.Cx_Name->setText(q.FieldByName(u"K_Name1").AsString());
            // Without a web row the dialog still opens, with code and name filled, rate 1, and no
            // description or pictures.
            if (q.FieldByName(u"WebRow").IsNull())
                return;
            dlg.Cx_Desc->setPlainText(q.FieldByName(u"K_WDesc").AsString());
            dlg.Cx_Rate->setValue(q.FieldByName(u"K_WebRate").AsFloat());
            const std::pair<TPictureBox*, const char16_t*> boxes[] = {
                {dlg.Image1, u"K_SPic"}, {dlg.Image2, u"K_MPic"}, {dlg.Image3, u"K_LPic"}};
            for (const auto& [box, field] : boxes) {
                // A kind outside the four stops the loading with its message.
                const QString f = QString::fromUtf16(field);
                // Once a picture is refused the later ones are not tried: if Image2 fails, Image3
                // is skipped and no second message can follow.
                if (loaded && !box->SetPicture(q.FieldByName(f).AsBytes(), q.FieldByName(f + QStringLiteral("_ImgType")).AsString()))
                    loaded = false;
            }
        }))
        return false;
    if (!web) {
        ShowMsg(QStringLiteral("اين کالا جهت نمايش در وب سايت غير فعال است."));
        return false;
    }
    // After a failed picture the dialog must not open: the boxes left empty would be saved as
    // nulls over the stored pictures.
    if (!loaded || ui::ExecModal(dlg) != QDialog::Accepted)
        return false;

    // Stays 0 until the procedure answers. A result other than 1 or -1 shows no message and
    // returns false.
    int status = 0;
    const bool ran = TryDatabaseTold(
        kWho,
        [&] {
            // Commit is reached only on status 1, after the rating's update, so the procedure's
            // changes and the rating are kept together.
            db::Transaction tx(company());
            db::StoredProc sp(&company());
            sp.SetStoredProcName(QStringLiteral("UpdateKalaProperty;1"));
            BindParams(sp, {{"KCode", code},
                            {"Kind", QStringLiteral("WEB")},
                            {"Date", sys::Clock::Today()},
                            {"K_WDesc", dlg.Cx_Desc->toPlainText()}});
            const std::pair<TPictureBox*, const char16_t*> boxes[] = {{dlg.Image1, u"SPic"}, {dlg.Image2, u"MPic"}, {dlg.Image3, u"LPic"}};
            for (const auto& [box, field] : boxes) {
                const TPicture& p = box->Picture();
                const QString f = QString::fromUtf16(field);
                // An empty box sends null for the bytes and, below, for the kind, so the two are
                // cleared together.
                sp.ParamByName(f).SetValue(p.IsEmpty() ? QVariant() : QVariant(p.bytes));
                sp.ParamByName(f + QStringLiteral("_ImgType")).SetValue(p.IsEmpty() ? QVariant() : QVariant(p.kind));
            }
            sp.ExecProc();
            status = sp.ReturnValue().toInt();
            if (status == 1) {
                // The rating is not among the procedure's parameters, so it is written here. It
                // travels as text with one decimal and a point in every locale, such as 4.5, and
                // the statement casts it to numeric.
                company().Execute(QStringLiteral("UPDATE dbo.KalaId SET K_WebRate = $1::numeric WHERE K_Code = $2"),
                                  {QString::number(dlg.Cx_Rate->value(), 'f', 1), code});
                tx.Commit();
            }
        },
        [&](const db::Error& e) {
            ShowMsg(kMsgInsertFailed + QStringLiteral("\r") + e.SqlState() + QStringLiteral("\r") + e.Message());
        });
    if (!ran)
        return false;
    if (status == -1)
        ShowMsg(QStringLiteral("ثبت با مشکل واجه شد"));
    else if (status == 1)
        ShowMsg(QStringLiteral("ثبت بدرستی انجام شد"));
    return status == 1;
}

void RegisterKalaWeb() { RegisterScreen<TFkalaWeb_NE>(QStringLiteral("TFkalaWeb_NE")); }
