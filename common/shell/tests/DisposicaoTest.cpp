// The main window's size and the placement of the windows it carries.

#include "ShellFixture.h"

#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace shelltest;

namespace {

class Disposicao_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    janelaPrincipal();
  }
};

TEST_P(Disposicao_, TheMainWindowOpensMaximisedOverTheWholeDesktop) {
  EXPECT_TRUE(menu->windowState().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(menu->geometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
}

TEST_P(Disposicao_, AWindowTallerThanTheAreaShrinksToItAndStaysCentred) {
  menu->setWindowState(Qt::WindowNoState);
  menu->resize(1000, 500);
  menu->show();
  QApplication::processEvents();
  const QSize area = menu->mdiArea()->viewport()->size();
  struct Caso {
    const char* nome;
    int altura;  // the window's own height
  } casos[] = {{"frmAlta", 2000}, {"frmBaixa", 120}};
  for (const Caso& c : casos) {
    auto* janela = new QWidget;
    janela->setObjectName(QString::fromLatin1(c.nome));
    auto* l = new QVBoxLayout(janela);
    l->addWidget(new QTableView(janela));  // a list that can be shortened
    janela->resize(400, c.altura);
    Formularios::MostraModeless(janela);
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    ASSERT_TRUE(sub) << c.nome;
    EXPECT_LE(sub->height(), area.height()) << c.nome;
    EXPECT_GE(sub->height(), qMin(c.altura, area.height() / 2)) << c.nome;
    EXPECT_EQ(sub->y(), 0) << c.nome;
    EXPECT_EQ(sub->x(), (area.width() - sub->frameGeometry().width()) / 2) << c.nome;
    Formularios::Descarrega(janela);
  }
}

// A window that widens after it was placed (its columns, a layout grown for a long name) stays
// inside the area, moved left as far as needed; a title it gives itself later, longer than its
// frame, widens the frame to it.
TEST_P(Disposicao_, AWindowThatGrowsOrRetitlesItselfStaysInsideTheAreaWithItsTitleWhole) {
  menu->setWindowState(Qt::WindowNoState);
  menu->resize(1000, 500);
  menu->show();
  QApplication::processEvents();
  const QSize area = menu->mdiArea()->viewport()->size();
  auto* janela = new QWidget;
  janela->setObjectName(QStringLiteral("frmCresce"));
  janela->setWindowTitle(QStringLiteral("Cadastro"));
  auto* l = new QVBoxLayout(janela);
  l->addWidget(new QTableView(janela));
  janela->resize(300, 200);
  Formularios::MostraModeless(janela);
  QApplication::processEvents();
  auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
  ASSERT_TRUE(sub);
  const int x = sub->x();
  ASSERT_GT(x, 0);  // centred
  // Wider by more than the room on its right.
  sub->resize(area.width() - x / 2, sub->height());
  QApplication::processEvents();
  EXPECT_LE(sub->x() + sub->width(), area.width());
  EXPECT_GE(sub->x(), 0);
  EXPECT_EQ(sub->width(), area.width() - x / 2);
  // A longer title, as a register counts its rows.
  sub->resize(300, sub->height());
  const QString titulo = QStringLiteral("Cadastro de Estabelecimentos - [Registros Atuais: 12345] - ").repeated(2);
  janela->setWindowTitle(titulo);
  QApplication::processEvents();
  QFont negrito = sub->font();
  negrito.setBold(true);
  EXPECT_GE(sub->width(), qMin(QFontMetrics(negrito).horizontalAdvance(titulo) + 110, area.width()));
  EXPECT_GT(sub->width(), 300);
  EXPECT_LE(sub->x() + sub->width(), area.width());
  Formularios::Descarrega(janela);
}

}  // namespace

VESK_DB_SUITE(Disposicao_);
