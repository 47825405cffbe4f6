// Making the application object, with one line instead of Qt's abort where no display opens.
#pragma once

#include <QApplication>

#include <memory>

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);
