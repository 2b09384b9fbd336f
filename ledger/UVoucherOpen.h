#pragma once
// How a voucher window (TFSanad, TFSanadGrade2) is opened: the arguments it is made with,
// and what an opener asks of a window it made or found.

// view: to show a voucher the opener names (the number box is left to the opener, and the
// first set's window offers no transfer); otherwise the window opens on the last voucher.
struct TVoucherOpen {
    bool view = false;
};

// The windows' opening with {.view = true} (ShowVoucherWindow, the voucher copy, the notices).
inline constexpr char kViewVoucherOpening[] = "ViewVoucher";

class TVoucherView {
public:
    virtual ~TVoucherView() = default;
    // A window open already: the number into the number box and loaded, as Enter there does.
    virtual void LoadVoucherNumber(int number) = 0;
    // A window just opened to view: the number into the number box, then Show_Form.
    virtual void ViewVoucherNumber(int number) = 0;
};
