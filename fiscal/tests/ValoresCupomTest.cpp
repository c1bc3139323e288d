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
  // The coupon of the order (its adjustment `difer` and total) with one payment row holding
  // `valor`: the command stream (the
  // numbers the printer answered are the same from a fresh printer) and the mirror's payments.
  struct Emitido {
    bool aceito = false;
    QList<QStringList> chamadas;
    QString espelho;
  };
  Emitido emite(const QString& modelo, const QVariant& valor, const char* difer = "-0,35", const char* total = "29,90") {
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(modelo);
    msgs().reset();
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    Emitido e;
    e.aceito = CupomFiscal::Emite(modelo, CupomFiscal::ModelosComanda(), 100, "A", vb::Currency::parse(difer),
                                  pagamentos({{1, "DINHEIRO", valor}}), vb::Currency::parse(total));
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
    if (QLatin1String(f.modelo) == QLatin1String("MECAF")) { EXPECT_EQ(base.espelho, "DINHEIRO=3000;"); }
    for (const auto& [nome, valor] : valores) {
      SCOPED_TRACE(nome);
      const Emitido e = emite(QString::fromLatin1(f.modelo), valor);
      EXPECT_TRUE(e.aceito);
      EXPECT_EQ(e.chamadas, base.chamadas);
      EXPECT_EQ(e.espelho, base.espelho);
    }
  }
}

// Quantities with decimals, as the windows store them (1,5, 0,333 and 2,5 boxes at 2,35, and a
// whole 2): every family's printer sells each item at its stored quantity and unit, its value
// cut to the cent as the line stores it, and totals the order. The whole quantity keeps the
// family's integer form.
TEST_P(ValoresCupomTest, EveryFamilySellsAQuantityWithDecimalsAtItsStoredQuantityAndValue) {
  parametro(6, "101", "GERAL", "S");
  pedido("14,87");
  item(1, "P1", "1,5", "2,35", "0");
  item(2, "P2", "0,333", "2,35", "0");
  item(3, "P1", "2,5", "2,35", "0");
  item(4, "P2", "2", "2,35", "0");
  const std::pair<const char*, const char*> familias[] = {{"AFRAC", "AFRAC_VenderItem"},
                                                          {"DARUMA", "Daruma_FI_VendeItem"},
                                                          {"BEMATECH", "Bematech_FI_VendeItemDepartamento"},
                                                          {"BEMATECHMFD", "Bematech_FI_VendeItemDepartamento"},
                                                          {"ELGINFIT", "Elgin_VendeItem"},
                                                          {"MECAF", "VendaItemStr"}};
  for (const auto& [modelo, funcaoItem] : familias) {
    SCOPED_TRACE(modelo);
    const Emitido e = emite(QString::fromLatin1(modelo), QVariant::fromValue(vb::Currency::parse("14,87")), "0", "14,87");
    ASSERT_TRUE(e.aceito) << (prompt->shown.isEmpty() ? std::string() : prompt->shown.last().toStdString());
    ASSERT_TRUE(emu->state().last.has_value());
    const ecf::Coupon& c = *emu->state().last;
    ASSERT_EQ(c.items.size(), 4);
    const qint64 quantidades[] = {1500, 333, 2500, 2000}, valores[] = {352, 78, 587, 470};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(c.items[i].quantity, quantidades[i]);
      EXPECT_EQ(c.items[i].unitPrice, 2350);
      EXPECT_EQ(c.items[i].net(), valores[i]);
    }
    EXPECT_EQ(c.total(), 1487);
    EXPECT_EQ(c.paid() - c.change, 1487);
    const QString familia = QString::fromLatin1(modelo);
    if (familia != QLatin1String("DARUMA") && familia != QLatin1String("ELGINFIT")) continue;
    QStringList tipos;
    for (const auto& ch : e.chamadas)
      if (ch[0] == QLatin1String(funcaoItem)) tipos << ch[4] + ' ' + ch[5];
    EXPECT_EQ(tipos, QStringList({"F 1,500", "F 0,333", "F 2,500", familia == QLatin1String("DARUMA") ? "I 02" : "I 2"}));
  }
}

VESK_DB_SUITE(ValoresCupomTest);

}  // namespace
}  // namespace cupomtest
