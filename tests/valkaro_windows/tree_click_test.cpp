// The work-item tree of the running program, clicked as the estimator clicks it: a node that shares its form
// with another opens that form and stays the current key, which the form sequence steps on from.
#include "tree_clicks.h"
#include "valkaro_session.h"

using namespace valkaro_session;

TEST(TreeClick, TheAbutmentNodeOpensTheBridgeFormUnderItsOwnKey) {
    Session s;
    s.Open_Sample();
    struct Case {
        const char* key;
        const char* form;
        const char* code;
    };
    const Case cases[] = {
        {"ae72", "DAta_sekkei_kyodai", "ae72"},  // the form's load writes "ae71"; the click leaves its own key
        {"ae71", "DAta_sekkei_kyodai", "ae71"},  // the same form closed and opened again
    };
    for (const Case& c : cases) {
        Click_Tree_Node(*s.w, c.key);
        QWidget* form = s.w->Loaded_Form(c.form);
        ASSERT_NE(form, nullptr) << c.key;
        EXPECT_TRUE(form->isVisible()) << c.key;
        EXPECT_EQ(s.g->Current_Form_Code, c.code) << c.key;
        // One instance, whichever of the two nodes opened it.
        int frames = 0;
        for (QMdiSubWindow* f : s.w->Mdi()->subWindowList())
            if (f->widget() && f->widget()->objectName() == c.form) ++frames;
        EXPECT_LE(frames, 1) << c.key;
    }
    // From the abutment node the next form is the substructure's, as the sequence after "ae72" goes.
    Click_Tree_Node(*s.w, "ae72");
    s.w->Nav().Form_Next();
    QApplication::processEvents();
    EXPECT_NE(s.w->Loaded_Form("Data_sekkei_kyaku"), nullptr);
}
