#pragma once
// The dialog of the retail program's users and their groups (TFRavuduGroup_NE): the frame
// and the pages of the retail set-up's dialog (TFPos_NE) for the kind "R", on the user page
// "T_Chashier" (the percent box, user name and password of the allowed characters only) or
// the group page "t_level" (the 31 capabilities, no accessibilities). The caller chooses
// the page and the caption.

#include "ravudu/UPos_NE.h"

class TFRavuduGroup_NE : public TFPos_NE {
    Q_OBJECT
public:
    explicit TFRavuduGroup_NE(Page page, QWidget* owner = nullptr);
};
