// The cast of the frequent item lookups answers as dynamic_cast does.
#include <gtest/gtest.h>

#include "foundation/ExactCast.h"

namespace exact_cast_test {

struct Shape {
    virtual ~Shape() = default;
};
struct Box : Shape {};
struct Cube : Box {};
struct Ball : Shape {};

TEST(ExactCast, AnswersAsDynamicCast) {
    Box box;
    Cube cube;
    Ball ball;
    Shape* shapes[] = {&box, &cube, &ball, nullptr};
    for (Shape* s : shapes) {
        EXPECT_EQ(ExactCast<Box>(s), dynamic_cast<Box*>(s));
        EXPECT_EQ(ExactCast<Cube>(s), dynamic_cast<Cube*>(s));
        EXPECT_EQ(ExactCast<Ball>(s), dynamic_cast<Ball*>(s));
    }
    EXPECT_EQ(ExactCast<Box>(static_cast<Shape*>(&cube)), &cube);  // a derived object is a Box too
    EXPECT_EQ(ExactCast<Box>(static_cast<Shape*>(&ball)), nullptr);
}

}  // namespace exact_cast_test
