#include "KivApplication.h"
#include "Kiv_Converter_Main.h"

int main(int argc, char **argv)
{
    TKivApplication application(argc, argv);
    TfmKiv_Main fmKiv_Main;
    fmKiv_Main.show();
    return application.exec();
}
