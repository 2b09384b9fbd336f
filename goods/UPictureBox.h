#pragma once
// The picture of a group, a section, a producer or a goods item's web page in its dialog:
// the picture shown, and a header bar with "حذف تصوير" (clear) and "انتخاب تصوير" (choose
// a file: at most 51,200 bytes unless the dialog sets another limit, a JPEG, PNG, GIF or
// bitmap picture; ReadPictureFile). The picture keeps the chosen file's bytes and their
// kind.

#include "goods/UGoods.h"
#include "platform/widgets/Forward.h"

#include <QWidget>

class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    QLabel* Image;
    QPushButton* B_Clear;
    QPushButton* B_Choose;

    const TPicture& Picture() const { return picture_; }
    // The largest file the choose button takes (0: any size); 51,200 bytes unless set.
    void SetSizeLimit(qint64 bytes) { limit_ = bytes; }
    // A stored picture and its kind; an unknown kind shows "Cannot load unsupported image
    // type from DB" and leaves the box empty (false).
    bool SetPicture(const QByteArray& bytes, const QString& kind);
    void Clear();
    // The choose button's work once a file is chosen; false (and the box empty) when the
    // file is refused.
    bool LoadFile(const QString& fileName);
    void Choose();

private:
    void show_();
    TPicture picture_;
    qint64 limit_ = kPictureFileLimit;
};
