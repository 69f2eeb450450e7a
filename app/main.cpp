#include "KivApplication.h"
#include "Kiv_Converter_Main.h"
#include "UserDialogs.h"

int main(int argc, char **argv)
{
    UserDialogsT dialogs;
    TKivApplication application(argc, argv, dialogs);
    TfmKiv_Main fmKiv_Main(dialogs);
    fmKiv_Main.show();
    return application.exec();
}
