#ifndef SERVICEPAGE_H
#define SERVICEPAGE_H

// What the service pages add to the settings pages' frame (PageFrame).
namespace ServicePage {

// The service pages leave 2 pixels between the buttons of their bottom row.
constexpr int kButtonGap = 2;

} // namespace ServicePage

#endif // SERVICEPAGE_H
