#pragma once
// The picture of a group, a section or a producer in its dialog: the picture shown, and a
// header bar with "حذف تصوير" (clear) and "انتخاب تصوير" (choose a file: at most 51,200
// bytes, a JPEG, PNG, GIF or bitmap picture; ReadPictureFile). The picture keeps the
// chosen file's bytes and their kind.

#include "goods/UGoods.h"

#include <QWidget>

class QLabel;
class QPushButton;

class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    QLabel* Image;
    QPushButton* B_Clear;
    QPushButton* B_Choose;

    const TPicture& Picture() const { return picture_; }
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
};
