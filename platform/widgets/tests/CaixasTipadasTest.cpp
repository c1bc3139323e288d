// The typed boxes: Brazilian numbers read exactly in their format, impossible dates, the
// refusal with the field's name on leaving the box and on the record's check, and the
// change signal on every change of value.

#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"

#include "tests/support/main/ScriptedMessages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <utility>
#include <gtest/gtest.h>

namespace {

struct Leitura {
  const char* texto;
  std::optional<qint64> raw;  // ten-thousandths; nothing: refused
};

TEST(CaixaNumero, ReadsBrazilianNumbersExactlyAndRefusesOtherTexts) {
  const Leitura casos[] = {
      {"12", 120000},           {"12,5", 125000},        {"1.234,56", 12345600}, {"1234,56", 12345600},
      {"-3,4", -34000},         {",5", 5000},            {" 7 ", 70000},         {"0,005", 100},  // shown 0,01
      {"12abc", std::nullopt},  {"abc0,12", std::nullopt}, {"1,2,3", std::nullopt}, {"1.5", std::nullopt},
      {"12.34,5", std::nullopt}, {"-", std::nullopt},     {",", std::nullopt},
  };
  CaixaNumero c;
  for (const Leitura& caso : casos) {
    c.setText(QString::fromUtf8(caso.texto));
    const auto v = c.dinheiro();
    ASSERT_EQ(v.has_value(), caso.raw.has_value()) << caso.texto;
    if (v) {
      EXPECT_EQ(v->raw(), *caso.raw) << caso.texto;
    }
    EXPECT_EQ(c.valida(), caso.raw.has_value()) << caso.texto;
  }
}

TEST(CaixaNumero, RefusesValuesBeyondItsLimitAndNegativesWhereNoneIsAllowed) {
  CaixaNumero c;
  c.setRotulo(QStringLiteral("Preço"));
  c.setText(QString(300, QLatin1Char('9')));
  EXPECT_FALSE(c.valor());
  EXPECT_TRUE(c.erro().contains(QStringLiteral("\"Preço\" passa do limite"))) << c.erro().toStdString();
  c.setText(QStringLiteral("999.999.999.999,99"));
  EXPECT_TRUE(c.valor());
  c.setNegativos(false);
  c.setText(QStringLiteral("-1"));
  EXPECT_FALSE(c.valor());
  EXPECT_TRUE(c.erro().contains(QStringLiteral("negativo")));
}

TEST(CaixaNumero, ShowsItsFormatAndAnEmptyBoxHasNoValueUnlessRequired) {
  CaixaQuantidade q;
  q.setValor(1234.5);
  EXPECT_EQ(q.text(), QStringLiteral("1.234,500"));
  EXPECT_DOUBLE_EQ(*q.valor(), 1234.5);
  q.setValor(QVariant());
  EXPECT_TRUE(q.text().isEmpty());
  EXPECT_FALSE(q.valor());
  EXPECT_TRUE(q.valida());
  q.setObrigatorio(true);
  q.setRotulo(QStringLiteral("Qtde"));
  EXPECT_EQ(q.erro(), QStringLiteral("Informe \"Qtde\"."));
}

TEST(CaixaData, RefusesImpossibleAndPartDates) {
  CaixaData d;
  d.show();
  const struct {
    const char* teclas;
    bool valida;
  } casos[] = {{"31022026", false}, {"29022024", true}, {"29022026", false}, {"0101", false},
               {"01132026", false}, {"15082025", true}, {"", true}};
  for (const auto& caso : casos) {
    d.clear();
    d.setFocus();
    d.home(false);
    QTest::keyClicks(&d, QString::fromLatin1(caso.teclas));
    EXPECT_EQ(d.valida(), caso.valida) << caso.teclas << " -> " << d.text().toStdString();
    EXPECT_EQ(d.data().has_value(), caso.valida && *caso.teclas) << caso.teclas;
  }
  d.setData(QDate(2026, 2, 28));
  EXPECT_EQ(d.text(), QStringLiteral("28/02/2026"));
  EXPECT_EQ(d.valorVariant().toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
}

// A click into the empty part of a masked box starts after what was typed: the digits of a
// date clicked at its year still begin with the day.
TEST(CaixaData, AClickPastTheTypedDigitsStartsRightAfterThem) {
  CaixaData d;
  d.resize(200, d.sizeHint().height());
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const QPoint noAno(d.width() - 12, d.height() / 2);
  QTest::mouseClick(&d, Qt::LeftButton, {}, noAno);
  EXPECT_EQ(d.cursorPosition(), 0);
  QTest::keyClicks(&d, QStringLiteral("1508"));
  EXPECT_EQ(d.displayText(), QStringLiteral("15/08/____"));
  QTest::mouseClick(&d, Qt::LeftButton, {}, noAno);
  QTest::keyClicks(&d, QStringLiteral("2025"));
  EXPECT_EQ(d.text(), QStringLiteral("15/08/2025"));
  // Inside what was typed the click places the cursor where it falls.
  QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(4, d.height() / 2));
  EXPECT_LT(d.cursorPosition(), 3);
}

// A window of two labelled boxes, as the registers build them.
struct Janela {
  Janela() {
    auto* l = new QVBoxLayout(&w);
    auto* rotulo = new QLabel(QStringLiteral("Preço &Venda:"), &w);
    numero = new CaixaDinheiro(&w);
    numero->setObjectName(QStringLiteral("tdbVenda"));
    rotulo->setBuddy(numero);
    data = new CaixaData(&w);
    data->setRotulo(QStringLiteral("Início"));
    outra = new QLineEdit(&w);
    for (QWidget* x : {static_cast<QWidget*>(rotulo), static_cast<QWidget*>(numero), static_cast<QWidget*>(data),
                       static_cast<QWidget*>(outra)})
      l->addWidget(x);
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  QWidget w;
  CaixaDinheiro* numero;
  CaixaData* data;
  QLineEdit* outra;
};

// Given the focus by the program (a window opening on it), an empty or half-typed date box
// takes the digits typed next from its first empty place, as after Tab.
TEST(CaixaData, FocusedByTheProgramItTakesTheDigitsFromItsFirstEmptyPlace) {
  Janela j;
  j.outra->setFocus();
  j.data->clear();
  j.data->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(j.data->hasFocus());
  QTest::keyClicks(j.data, QStringLiteral("01122026"));
  EXPECT_EQ(j.data->text(), QStringLiteral("01/12/2026"));
  j.outra->setFocus();
  j.data->setTexto(QStringLiteral("15/08"));
  j.data->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(j.data, QStringLiteral("2025"));
  EXPECT_EQ(j.data->text(), QStringLiteral("15/08/2025"));
}

TEST(CaixaTipada, LeavingABadValueNamesTheFieldAndGivesTheFocusBack) {
  Janela j;
  j.numero->setFocus();
  QTest::keyClicks(j.numero, QStringLiteral("12abc"));
  testkit::messages().answer(1);
  QTest::keyClick(j.numero, Qt::Key_Tab);
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith(QStringLiteral("O valor de \"Preço Venda\" não é um número válido.")))
      << testkit::messages().shown[0].text.toStdString();
  QCoreApplication::processEvents();
  EXPECT_TRUE(j.numero->hasFocus());
  EXPECT_EQ(j.numero->text(), QStringLiteral("12abc"));  // kept for the user to correct

  // A good value left is shown in the format, without a message.
  j.numero->selectAll();
  QTest::keyClicks(j.numero, QStringLiteral("1234,5"));
  QTest::keyClick(j.numero, Qt::Key_Tab);
  EXPECT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(j.numero->text(), QStringLiteral("1.234,50"));
}

TEST(CaixaTipada, TheRecordCheckStopsAtTheFirstRefusedBox) {
  Janela j;
  j.numero->setText(QStringLiteral("10"));
  j.data->setFocus();
  j.data->home(false);
  QTest::keyClicks(j.data, QStringLiteral("31022026"));
  testkit::messages().answer(1);  // the leave
  j.outra->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  testkit::messages().answer(1);  // the record's check
  EXPECT_FALSE(ConsisteCaixas(&j.w));
  ASSERT_EQ(testkit::messages().shown.size(), 2);
  EXPECT_TRUE(testkit::messages().shown[1].text.startsWith(QStringLiteral("A data de \"Início\" não é válida.")));
  EXPECT_TRUE(j.data->hasFocus());
  j.data->setData(QDate(2026, 3, 1));
  EXPECT_TRUE(ConsisteCaixas(&j.w));
}

TEST(CaixaTipada, TheChangeSignalFiresForTheUserAndForCode) {
  CaixaNumero c;
  CaixaData d;
  QSignalSpy numero(&c, &CaixaTipada::Change), data(&d, &CaixaTipada::Change);
  c.setValor(5);
  QTest::keyClicks(&c, QStringLiteral("1"));
  d.setData(QDate(2026, 1, 2));
  EXPECT_EQ(numero.count(), 2);
  EXPECT_GE(data.count(), 1);
}

TEST(CaixaTipada, TheChangeSignalFollowsTheValueNotTheText) {
  CaixaNumero c;
  QSignalSpy mudou(&c, &CaixaTipada::Change);
  c.setDinheiro(vb::Currency::parse("7,5"));
  EXPECT_EQ(c.text(), "7,50");
  c.setValor(7.5);  // the same value again
  c.setText("7,50");
  EXPECT_EQ(mudou.count(), 1);
  // A value set by code stays exact behind its format until it is typed over.
  c.setDinheiro(vb::Currency::parse("1,23456"));
  EXPECT_EQ(c.text(), "1,23");
  EXPECT_EQ(*c.dinheiro(), vb::Currency::parse("1,2346"));
  EXPECT_EQ(mudou.count(), 2);
  c.selectAll();
  QTest::keyClicks(&c, QStringLiteral("1,23"));
  EXPECT_EQ(*c.dinheiro(), vb::Currency::parse("1,23"));
  const int digitando = mudou.count();
  EXPECT_GT(digitando, 2);
  c.clear();
  EXPECT_EQ(mudou.count(), digitando + 1);
  EXPECT_FALSE(c.dinheiro());
}

// The same value set again keeps its shown text only while that text still stands in the
// box's present format.
TEST(CaixaNumero, TheSameValueSetAgainShowsItsFormatWhateverHappenedToTheText) {
  CaixaNumero c;
  QSignalSpy mudou(&c, &CaixaTipada::Change);
  c.setDinheiro(vb::Currency(5));
  c.setDinheiro(vb::Currency(5));
  EXPECT_EQ(c.text(), "5,00");
  c.setFormato(QStringLiteral("###,###,##0.000"));
  c.setDinheiro(vb::Currency(5));
  EXPECT_EQ(c.text(), "5,000");
  EXPECT_EQ(mudou.count(), 1);
  // A handler writes over the text while the value is being set.
  bool primeira = true;
  QObject::connect(&c, &CaixaTipada::Change, &c, [&] {
    if (std::exchange(primeira, false)) c.QLineEdit::setText(QStringLiteral("8"));
  });
  c.setDinheiro(vb::Currency(6));
  EXPECT_EQ(c.text(), "8");
  c.setDinheiro(vb::Currency(6));
  EXPECT_EQ(c.text(), "6,000");
  EXPECT_EQ(*c.dinheiro(), vb::Currency(6));
}

}  // namespace

// A NUL pasted, typed through an input method or set by code never reaches a box's text nor its
// change signal: the typed boxes and the plain text boxes of every window.
TEST(CaixaTipada, ANulTypedOrPastedIsDroppedAtTheBox) {
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* numero = new CaixaNumero(&janela);
  auto* data = new CaixaData(&janela);
  auto* busca = new QLineEdit(&janela);  // a search field
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{numero, data, busca}) layout->addWidget(e);
  janela.show();
  const QString nul(1, QChar(0));
  struct Caso {
    QLineEdit* caixa;
    QString colado;
    QString espera;
  };
  const Caso casos[] = {
      {numero, "12" + nul + ",5", "12,5"},
      {data, "01022026" + nul, "01/02/2026"},  // a mask takes only its own characters
      {busca, "Dip" + nul + "irona" + nul, "Dipirona"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.espera.toStdString());
    QStringList vistos;
    QObject::connect(c.caixa, &QLineEdit::textChanged, c.caixa, [&](const QString& t) { vistos << t; });
    c.caixa->setFocus();
    c.caixa->clear();
    QGuiApplication::clipboard()->setText(c.colado);
    QTest::keySequence(c.caixa, QKeySequence::Paste);
    EXPECT_EQ(c.caixa->text(), c.espera);
    // An input method commits a NUL in the middle of the text.
    c.caixa->end(false);
    QInputMethodEvent im;
    im.setCommitString(nul);
    QCoreApplication::sendEvent(c.caixa, &im);
    EXPECT_EQ(c.caixa->text(), c.espera);
    c.caixa->setText(c.colado);
    EXPECT_EQ(c.caixa->text(), c.espera);
    for (const QString& t : vistos) EXPECT_FALSE(t.contains(QChar(0))) << t.toStdString();
    QObject::disconnect(c.caixa, &QLineEdit::textChanged, c.caixa, nullptr);
  }
  EXPECT_EQ(numero->dinheiro()->raw(), 125000);
}
