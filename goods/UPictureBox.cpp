/*
 * Builds a picture panel with choose and clear buttons and holds one picture as bytes plus kind.
 * Stored data comes in through SetPicture, a user's file through Choose and LoadFile; each way in
 * changes picture_ first and then calls show_, so the label follows what the owning dialog will
 * read back from Picture().
 */
#include "goods/UPictureBox.h"

#include "core/UMessages.h"
#include "platform/widgets/Modal.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    B_Choose = new QPushButton(QStringLiteral("انتخاب تصوير"), this);
    B_Choose->setObjectName(QStringLiteral("B_Choose"));
    B_Clear = new QPushButton(QStringLiteral("حذف تصوير"), this);
    B_Clear->setObjectName(QStringLiteral("B_Clear"));
    // Without this, Enter in a text box of the surrounding dialog could press one of these
    // buttons.
    B_Choose->setAutoDefault(false);
    B_Clear->setAutoDefault(false);
    bar->addWidget(B_Choose);
    bar->addWidget(B_Clear);
    bar->addStretch();
    v->addLayout(bar);
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFrameShape(QFrame::StyledPanel);
    Image->setAlignment(Qt::AlignCenter);
    Image->setMinimumSize(160, 120);
    v->addWidget(Image, 1);
    connect(B_Clear, &QPushButton::clicked, this, &TPictureBox::Clear);
    connect(B_Choose, &QPushButton::clicked, this, &TPictureBox::Choose);
}

void TPictureBox::show_()
{
    QPixmap p;
    if (!picture_.IsEmpty())
        p.loadFromData(picture_.bytes);
    // The aspect ratio is kept: a 400 x 200 picture in a 160 x 120 label is drawn as 160 x 80.
    Image->setPixmap(p.isNull() ? QPixmap() : p.scaled(Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TPictureBox::SetPicture(const QByteArray& bytes, const QString& kind)
{
    picture_ = {};
    if (!bytes.isEmpty()) {
        // " PNG " is taken as "png"; "jpeg" is refused, as only the four short names match.
        const QString k = kind.trimmed().toLower();
        if (k != u"jpg" && k != u"png" && k != u"gif" && k != u"bmp") {
            show_();
            ShowMsg(kMsgPictureLoadKind);
            return false;
        }
        picture_ = {bytes, k};
    }
    show_();
    return true;
}

void TPictureBox::Clear()
{
    picture_ = {};
    show_();
}

bool TPictureBox::LoadFile(const QString& fileName)
{
    const bool ok = ReadPictureFile(fileName, picture_, limit_);
    show_();
    return ok;
}

void TPictureBox::Choose()
{
    QFileDialog dlg(this, QStringLiteral("انتخاب تصوير"), QString(), kPictureFileFilter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog leaves the present picture as it is.
    if (ui::ExecModal(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        LoadFile(dlg.selectedFiles().first());
}
