#pragma once

#include <QString>

// The texts of the help page: the help topics, the about text and the special thanks shown at
// start, with their group-box captions. Lines are joined by CR LF, with none after the last.
namespace helptexts {

inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kHelpTopicsCaption = QStringLiteral("帮助主题");
inline const QString kAboutCaption = QStringLiteral("关  于");

// The five pieces of the help topics. H2 and H3 run on as one sentence.
QString H1();
QString H2();
QString H3();
QString H4();
QString H5();

// The help topics in the two parts the help action writes: H1, CR LF, H2; then H3, CR LF, H4,
// CR LF, H5 appended.
QString helpTopicsStart();
QString helpTopicsRest();

// Five lines: author, home page, e-mail address, QQ and ICQ numbers, each after its label.
QString aboutText();

// Five lines: the heading, the first thanked site with its person, its address, the second
// site with its person, and its address, which is the sponsor's home page.
QString specialThanksText();

} // namespace helptexts
