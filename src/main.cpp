/*
 * Passes the arguments after the program name to runApp.
 */
#include "game/GameClasses.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    return hp::runApp({argv + 1, argv + argc}, hp::registerGameClasses, hp::prepareDirectScene);
}
