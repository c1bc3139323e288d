// Notices kept while a transaction is open come after it, in the order they came; a question
// shows the kept ones first; an inner scope hands its notices to the outer one; the printer's
// notices are shown at once.

#include "platform/ui/Messages.h"
#include "tests/support/main/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

QStringList textos() {
  QStringList t;
  for (const auto& m : testkit::messages().shown) t << m.text;
  return t;
}

TEST(AvisosAdiados, NoticesComeAfterTheTransactionInTheirOrderAndQuestionsKeepIt) {
  testkit::messages().reset();
  testkit::messages().answerAll();
  bool aberta = true;
  {
    ui::AvisosAdiados avisos([&] { return aberta; });
    EXPECT_EQ(ui::MsgBox("recusa do autorizador", ui::OKOnly | ui::Critical, "VeskVendas"), ui::OK);
    ui::MsgBox("segundo aviso", ui::Information);
    EXPECT_TRUE(textos().isEmpty());
    // A question is answered now: what came before it is shown first.
    ui::MsgBox("Continua?", ui::YesNo | ui::Question);
    EXPECT_EQ(textos(), QStringList({"recusa do autorizador", "segundo aviso", "Continua?"}));
    ui::MsgBox("terceiro aviso");
    {
      ui::AvisosNaHora naHora;  // the printer's, read while it waits
      ui::MsgBox("FIM DE PAPEL", ui::OKOnly | ui::Critical);
    }
    ui::MsgBox("quarto aviso");
    {
      // A routine's own scope inside: its notices stay kept while the outer transaction is open.
      ui::AvisosAdiados interno([] { return true; });
      ui::MsgBox("aviso da rotina");
    }
    EXPECT_EQ(textos().size(), 5);
    aberta = false;  // undone: the next box shows the kept ones first
    ui::MsgBox("Não foi possível incluir o pedido.");
  }
  EXPECT_EQ(textos(), QStringList({"recusa do autorizador", "segundo aviso", "Continua?", "terceiro aviso", "FIM DE PAPEL",
                                   "quarto aviso", "aviso da rotina", "Não foi possível incluir o pedido."}));
  EXPECT_EQ(testkit::messages().shown[0].style, ui::OKOnly | ui::Critical);
  EXPECT_EQ(testkit::messages().shown[0].title, "VeskVendas");

  // Committed with notices kept and no box after: the scope's end shows them.
  testkit::messages().reset();
  testkit::messages().answerAll();
  {
    ui::AvisosAdiados avisos([] { return true; });
    ui::MsgBox("recibo falhou");
    EXPECT_TRUE(textos().isEmpty());
  }
  EXPECT_EQ(textos(), QStringList({"recibo falhou"}));
  ui::MsgBox("depois");  // the service is the test's again
  EXPECT_EQ(textos(), QStringList({"recibo falhou", "depois"}));
}

}  // namespace
