#pragma once

// The square copper of pin 1 (the other pads are round), of the pad's size:
// the direction of one of its sides as a unit vector, Y pointing down. KiCad
// turns it with the array's rows; gEDA's square pins stand upright.
struct TPinOneSquare {
    double AxisX = 1, AxisY = 0;
};
