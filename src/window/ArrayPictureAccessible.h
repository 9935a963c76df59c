#pragma once

#include <QAccessibleWidget>

class TArrayPictureView;

// What assistive tools read of the picture: a graphic, named, whose
// description says the array in words (the view's accessible description).
class TArrayPictureAccessible : public QAccessibleWidget {
public:
    explicit TArrayPictureAccessible(TArrayPictureView* View);

    // Makes the picture's accessible interface this one, for every picture.
    static void Install();
};
