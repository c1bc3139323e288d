// One amount whatever the sale window keeps it as: the same coupon paid with each kind of value
// the windows put in the species array (a Currency in a variant, as the counter and the slip
// keep it; a double; an integer, as SQLite hands a whole amount back; a text with the decimal
// comma) sends every printer family the same item, discount and payment calls, and the MECAF
// mirror records the same payments.

#include "fiscal/CupomFiscal.h"
#include "fiscal/tests/CupomFixture.h"

namespace cupomtest {
namespace {

struct Familia {
  const char* modelo;
  const char* pagamento;  // the family's payment call
};

class ValoresCupomTest : public CupomTest {
 protected:
  // The coupon of the order with one payment row holding `valor`: the command stream (the
  // numbers the printer answered are the same from a fresh printer) and the mirror's payments.
  struct Emitido {
    bool aceito = false;
    QList<QStringList> chamadas;
    QString espelho;
  };
  Emitido emite(const QString& modelo, const QVariant& valor) {
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(modelo);
    msgs().reset();
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    Emitido e;
    e.aceito = CupomFiscal::Emite(modelo, CupomFiscal::ModelosComanda(), 100, "A", vb::Currency::parse("-0,35"),
                                  pagamentos({{1, "DINHEIRO", valor}}), vb::Currency::parse("29,90"));
    for (const auto& c : emu->calls()) e.chamadas << (QStringList{c.function} + c.args);
    auto q = cnnBanco.Run("select fp_descricao, fp_valor_pago from nfp_e21 order by fp_codigo");
    while (q.next()) e.espelho += q.value(0).toString() + '=' + q.value(1).toString() + ';';
    cnnBanco.RollbackTrans();
    return e;
  }
};

TEST_P(ValoresCupomTest, EveryFamilyGetsTheSameCallsWhateverTheWindowKeptTheAmountAs) {
  parametro(6, "101", "GERAL", "S");
  pedido("29,9");
  item(1, "P1", "3", "2,35", "-0,05");
  item(2, "P2", "1", "23", "0");
  const Familia familias[] = {{"AFRAC", "AFRAC_FormaPagamento"},
                              {"DARUMA", "Daruma_FI_EfetuaFormaPagamento"},
                              {"BEMATECH", "Bematech_FI_EfetuaFormaPagamento"},
                              {"BEMATECHMFD", "Bematech_FI_EfetuaFormaPagamentoMFD"},
                              {"ELGINFIT", "Elgin_EfetuaFormaPagamentoMFD"},
                              {"MECAF", "Pagamento"}};
  const std::pair<const char*, QVariant> valores[] = {
      {"Currency", QVariant::fromValue(vb::Currency::parse("30"))},
      {"double", QVariant(30.0)},
      {"integer", QVariant(qlonglong(30))},
      {"text", QVariant(QStringLiteral("30,00"))},
  };
  for (const Familia& f : familias) {
    SCOPED_TRACE(f.modelo);
    const Emitido base = emite(QString::fromLatin1(f.modelo), valores[0].second);
    ASSERT_TRUE(base.aceito) << (prompt->shown.isEmpty() ? std::string() : prompt->shown.last().toStdString());
    int pagamentosVistos = 0;
    for (const auto& c : base.chamadas) pagamentosVistos += c[0] == QLatin1String(f.pagamento);
    EXPECT_EQ(pagamentosVistos, 1);
    if (QLatin1String(f.modelo) == QLatin1String("MECAF")) EXPECT_EQ(base.espelho, "DINHEIRO=3000;");
    for (const auto& [nome, valor] : valores) {
      SCOPED_TRACE(nome);
      const Emitido e = emite(QString::fromLatin1(f.modelo), valor);
      EXPECT_TRUE(e.aceito);
      EXPECT_EQ(e.chamadas, base.chamadas);
      EXPECT_EQ(e.espelho, base.espelho);
    }
  }
}

VESK_DB_SUITE(ValoresCupomTest);

}  // namespace
}  // namespace cupomtest
