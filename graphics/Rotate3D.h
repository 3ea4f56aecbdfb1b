// The rotation by an angle (degrees) about an axis through the origin, as a
// 3 x 3 matrix after Rodrigues: R = cos t I + (1 - cos t) u u^T - sin t [u]x
// with u the unit axis and [u]x its cross-product matrix. R is the
// transpose of the matrix OpenGL's rotation builds for the same angle and
// axis: it turns a vector by -t (right-handed) about u, which is how a
// vector fixed to the screen moves in model coordinates when the model is
// turned by +t.
#pragma once

class CRotate {
public:
    // A zero axis gives the identity (there is no direction to turn about).
    CRotate(double axisX, double axisY, double axisZ, double angleDegrees);
    // (x, y, z) becomes R (x, y, z).
    void Apply(double& x, double& y, double& z) const;
    // The homogeneous 4 x 4 form, row by row.
    void GetMatrix4(double out[16]) const;
    double At(int row, int col) const { return matrix[row][col]; }

private:
    double matrix[3][3];
};
