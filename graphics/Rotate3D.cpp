#include "graphics/Rotate3D.h"

#include <cmath>

CRotate::CRotate(double ax, double ay, double az, double angleDegrees) {
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    const double t = angleDegrees * 3.141592653589793 / 180.0;
    if (len == 0.0) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) matrix[i][j] = i == j ? 1.0 : 0.0;
        return;
    }
    const double u[3] = {ax / len, ay / len, az / len};
    const double c = std::cos(t), s = std::sin(t);
    const double cross[3][3] = {{0, -u[2], u[1]}, {u[2], 0, -u[0]}, {-u[1], u[0], 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double outer = u[i] * u[j];
            matrix[i][j] = outer + c * ((i == j ? 1.0 : 0.0) - outer) - s * cross[i][j];
        }
}

void CRotate::Apply(double& x, double& y, double& z) const {
    const double a = x, b = y, c = z;
    x = matrix[0][0] * a + matrix[0][1] * b + matrix[0][2] * c;
    y = matrix[1][0] * a + matrix[1][1] * b + matrix[1][2] * c;
    z = matrix[2][0] * a + matrix[2][1] * b + matrix[2][2] * c;
}

void CRotate::GetMatrix4(double out[16]) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = (i < 3 && j < 3) ? matrix[i][j] : (i == j ? 1.0 : 0.0);
}
