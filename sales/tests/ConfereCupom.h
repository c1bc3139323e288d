#pragma once
// A sale recorded through a window and printed on the emulated printer, checked to the cent
// across the seam: the coupon the printer closed against the stored order (each item's code,
// quantity, unit and value against its line; the total against ped_total, the lines' sum with
// the order's adjustment and the instalments; each payment against the instalments or species
// of its kind and the change against the drawer's; each linked receipt's amount against its
// payment), the tape's total line, the family's item calls in the command
// stream, the coupon number stored on the order and, for MECAF, the fiscal-record mirror rows
// of that coupon (each item as sold, the subtotal, the adjustment and the net).

#include "common/Sessao.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/db/Connection.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/PrinterText.h"
#include "platform/vb/Currency.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cupomseam {

// A model name as parameter 6/"08" holds it and the item call of the family that prints it.
struct Familia {
  const char* modelo;
  const char* funcaoItem;
};
// The six families as the slip knows them (the counter knows four: the other two print on AFRAC).
inline constexpr Familia kFamilias[] = {{"AFRAC", "AFRAC_VenderItem"},
                                        {"DARUMA", "Daruma_FI_VendeItem"},
                                        {"BEMATECH", "Bematech_FI_VendeItemDepartamento"},
                                        {"BEMATECHMFD", "Bematech_FI_VendeItemDepartamento"},
                                        {"ELGINFIT", "Elgin_VendeItem"},
                                        {"MECAF", "VendaItemStr"}};

// The emulated printer as the station's drivers in place of any scripted coupon, with an error
// prompt that records what it shows; both put back when it goes.
struct ImpressoraEmulada {
  // `estado`: the printer as its technician set it up (its header, rates and forms).
  explicit ImpressoraEmulada(const ecf::FiscalState& estado = ecf::FiscalState::initial()) {
    CupomFiscal::DefineSubstituto({});
    emu = std::make_shared<ecf::Emulator>(pasta.path(), estado);
    ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
    anterior = ecf::setErrorPrompt(prompt);
  }
  ~ImpressoraEmulada() {
    ecf::setDriverFactory(nullptr);
    ecf::setErrorPrompt(anterior);
  }
  QTemporaryDir pasta;
  std::shared_ptr<ecf::Emulator> emu;
  std::shared_ptr<nfptest::PromptGravado> prompt = std::make_shared<nfptest::PromptGravado>();
  std::shared_ptr<ecf::ErrorPrompt> anterior;
};

inline qint64 Centavos(vb::Currency v) { return v.round(2, vb::Rounding::HalfAwayFromZero).raw() / 100; }

inline vb::Currency Moeda(const QVariant& v) {
  return v.isNull() ? vb::Currency() : vb::Currency::parse(v.toString().replace(',', '.'));
}

inline qint64 Um(const QString& sql, const QVariantList& p) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Each printed payment against the stored instalment or species of its kind: the card form
// against the card instalments ("000000003"), "PRAZO" against the credit ones, each species
// against what the drawer booked of it (cash less the change given), nothing printed besides;
// the printed change against the cash handed over less the part received at the counter, which
// is what the drawer booked. An order without instalments is paid in cash and "PRAZO".
// `chave`: the order's company, establishment, number and complement.
inline void ConferePagamentos(const ecf::Coupon& c, const QVariantList& chave, qint64 total, vb::Currency dinheiro) {
  QMap<QString, qint64> impressos;
  for (const ecf::CouponPayment& p : c.payments) impressos[ecf::plainUpper(p.name.trimmed())] += p.amount;
  QSqlQuery parcelas = cnnBanco.Run("select parc_condicao, parc_valor from pedidos_parcelas where emp_codigo = ? and "
                                    "est_codigo = ? and ped_numero = ? and ped_compl = ?",
                                    chave);
  bool temParcelas = false;
  vb::Currency caixa, cartao, prazo;
  while (parcelas.next()) {
    temParcelas = true;
    const QString tipo = parcelas.value(0).toString().trimmed();
    (tipo == QLatin1String("000000002") ? caixa : tipo == QLatin1String("000000003") ? cartao : prazo) += Moeda(parcelas.value(1));
  }
  // The sale's movement: its drawer's (the login's) of the latest day with that sequence, as a
  // drawer numbers its movements day by day.
  const QString movimento = QStringLiteral(
      "m.emp_codigo = p.emp_codigo and m.login_id = p.login_id and m.movto_seq = p.movto_seq and m.cx_data = "
      "(select max(x.cx_data) from mov_caixa x where x.emp_codigo = p.emp_codigo and x.login_id = p.login_id and "
      "x.movto_seq = p.movto_seq)");
  QSqlQuery caixaVenda = cnnBanco.Run("select sum(m.cx_valor) from mov_caixa m, pedidos p where p.emp_codigo = ? and "
                                      "p.est_codigo = ? and p.ped_numero = ? and p.ped_compl = ? and " + movimento,
                                      chave);
  ASSERT_TRUE(caixaVenda.next());
  const qint64 gaveta = Centavos(Moeda(caixaVenda.value(0)));
  if (!temParcelas) {
    EXPECT_EQ(impressos.value("DINHEIRO"), Centavos(dinheiro));
    EXPECT_EQ(c.change, qMax<qint64>(0, Centavos(dinheiro) - total));
    return;
  }
  EXPECT_EQ(impressos.take("CARTAO"), Centavos(cartao));
  EXPECT_EQ(impressos.take("PRAZO"), Centavos(prazo));
  // The drawer took the part received at the counter; the cash handed over beyond it is the change.
  EXPECT_EQ(gaveta, Centavos(caixa));
  EXPECT_EQ(c.change, qMax<qint64>(0, Centavos(dinheiro) - gaveta));
  QSqlQuery especies = cnnBanco.Run(
      "select e.esp_descricao, sum(s.esp_valor) from mov_caixa_esp s, mov_caixa m, pedidos p, especies e "
      "where p.emp_codigo = ? and p.est_codigo = ? and p.ped_numero = ? and p.ped_compl = ? and " + movimento +
          " and s.emp_codigo = m.emp_codigo and s.login_id = m.login_id and s.cx_data = m.cx_data and "
          "e.esp_codigo = s.esp_codigo group by e.esp_descricao",
      chave);
  while (especies.next()) {
    const QString nome = ecf::plainUpper(especies.value(0).toString().trimmed());
    SCOPED_TRACE(("[" + nome + "]").toStdString());
    const qint64 troco = nome == QLatin1String("DINHEIRO") ? c.change : 0;
    EXPECT_EQ(impressos.take(nome) - troco, Centavos(Moeda(especies.value(1))));
  }
  EXPECT_TRUE(impressos.isEmpty()) << QStringList(impressos.keys()).join('|').toStdString();
}

// The order `numero`/`compl` of the session's establishment against the last coupon of `emu`, `dinheiro` the cash handed over
// (the rest of the total paid otherwise), the coupon's calls from the `desde`-th on.
inline void ConfereCupom(const ecf::Emulator& emu, const char* funcaoItem, bool mecaf, qint64 numero,
                         const QString& compl_, vb::Currency dinheiro, qsizetype desde = 0) {
  // The order of the session's company and establishment.
  const QVariantList chave{int(intEmpresa), int(intEstab), numero, compl_};
  ASSERT_TRUE(emu.state().last.has_value());
  const ecf::Coupon& c = *emu.state().last;
  EXPECT_FALSE(c.cancelled);
  QSqlQuery linhas = cnnBanco.Run("select prod_codigo, item_qtde, item_vlunit, item_total, item_difer, "
                                  "(select p.prod_tipo from produtos p where p.prod_codigo = pedidos_itens.prod_codigo), "
                                  "item_peso, "
                                  "(select p.prod_calcpeso from produtos p where p.prod_codigo = pedidos_itens.prod_codigo) "
                                  "from pedidos_itens "
                                  "where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ? "
                                  "order by item_numero",
                                  chave);
  int n = 0;
  for (; linhas.next(); ++n) {
    SCOPED_TRACE(n + 1);
    ASSERT_LT(n, c.items.size());
    const ecf::CouponItem& it = c.items[n];
    EXPECT_EQ(it.code, linhas.value(0).toString().trimmed());
    // A product priced by its weight sells the line's net weight (thousandths of a kilo).
    const bool peso = linhas.value(7).toInt() == 1 && Moeda(linhas.value(6)) > vb::Currency();
    EXPECT_EQ(it.quantity, Moeda(linhas.value(peso ? 6 : 1)).raw() / 10);   // thousandths
    EXPECT_EQ(it.unitPrice, Moeda(linhas.value(2)).raw() / 10);  // thousandths of the currency
    // The line's value before its difference, its discount on the line or in the coupon's.
    const vb::Currency difer = Moeda(linhas.value(4));
    EXPECT_EQ(it.gross, Centavos(Moeda(linhas.value(3)) - difer));
    EXPECT_TRUE(it.discount == 0 || it.discount == -Centavos(difer)) << it.discount;
    EXPECT_EQ(it.surcharge, 0);
    // A service (by its register) sells under an ISS rate of the printer, a product never does.
    const bool servico = linhas.value(5).toString().trimmed() == QLatin1String("S");
    EXPECT_EQ(it.taxLabel.startsWith(QLatin1Char('S')), servico) << it.taxLabel.toStdString();
  }
  EXPECT_EQ(n, c.items.size());
  QSqlQuery pedido = cnnBanco.Run("select ped_total, ped_numcf, ped_difer from pedidos where emp_codigo = ? and est_codigo = ? and "
                                  "ped_numero = ? and ped_compl = ?",
                                  chave);
  ASSERT_TRUE(pedido.next());
  const qint64 total = Centavos(Moeda(pedido.value(0)));
  // The books hold the total and the order's adjustment to the cent, as the coupon sold them.
  EXPECT_EQ(Moeda(pedido.value(0)), Moeda(pedido.value(0)).round(2, vb::Rounding::HalfAwayFromZero));
  EXPECT_EQ(Moeda(pedido.value(2)), Moeda(pedido.value(2)).round(2, vb::Rounding::HalfAwayFromZero));
  EXPECT_EQ(c.total(), total);
  EXPECT_EQ(pedido.value(1).toInt(), c.coo);
  QSqlQuery linhasSoma = cnnBanco.Run("select sum(item_total) from pedidos_itens where emp_codigo = ? and est_codigo = ? "
                                      "and ped_numero = ? and ped_compl = ?",
                                      chave);
  ASSERT_TRUE(linhasSoma.next());
  // The lines with the order's adjustment, less the goods brought back in the sale.
  QSqlQuery devolvidos = cnnBanco.Run("select sum(man_valor) from pedidos_manut where emp_codigo = ? and est_codigo = ? "
                                      "and ped_numero = ? and ped_compl = ?",
                                      chave);
  ASSERT_TRUE(devolvidos.next());
  EXPECT_EQ(Centavos(Moeda(linhasSoma.value(0)) + Moeda(pedido.value(2)) - Moeda(devolvidos.value(0))), total);
  QSqlQuery parcelas = cnnBanco.Run("select count(*), sum(parc_valor) from pedidos_parcelas where emp_codigo = ? and "
                                    "est_codigo = ? and ped_numero = ? and ped_compl = ?",
                                    chave);
  ASSERT_TRUE(parcelas.next());
  if (parcelas.value(0).toInt() > 0) { EXPECT_EQ(Centavos(Moeda(parcelas.value(1))), total); }
  EXPECT_EQ(c.paid() - c.change, total);
  ConferePagamentos(c, chave, total, dinheiro);
  // Each linked receipt states the payment it documents, which the books hold as its instalments.
  for (const ecf::LinkedReceipt& r : c.receipts) {
    qint64 pago = 0;
    for (const ecf::CouponPayment& p : c.payments)
      if (ecf::plainUpper(p.name.trimmed()) == ecf::plainUpper(r.form.trimmed())) pago += p.amount;
    EXPECT_EQ(r.amount, pago) << r.form.toStdString();
  }
  EXPECT_TRUE(emu.tape().contains(ecf::formatCents(total, true))) << emu.tape().toStdString();
  int itens = 0;
  for (qsizetype i = desde; i < emu.calls().size(); ++i) itens += emu.calls()[i].function == QLatin1String(funcaoItem);
  EXPECT_EQ(itens, n);
  if (!mecaf) return;
  EXPECT_EQ(Um("select count(*) from nfp_e15 where it_contador_doc = ?", {c.coo}), n);
  // Each item as the printer sold it, its discount once; the subtotal their sum; the subtotal
  // less the coupon's discount and with its surcharge the net, which is the order's total.
  for (const ecf::CouponItem& it : c.items) {
    SCOPED_TRACE(it.number);
    EXPECT_EQ(Um("select it_valor_liq from nfp_e15 where it_contador_doc = ? and it_num_item = ?", {c.coo, it.number}),
              it.net());
    EXPECT_EQ(Um("select it_desconto from nfp_e15 where it_contador_doc = ? and it_num_item = ?", {c.coo, it.number}),
              it.discount);
  }
  EXPECT_EQ(Um("select st_subtotal from nfp_e14 where st_contador_doc = ?", {c.coo}), c.subtotal());
  EXPECT_EQ(Um("select st_subtotal - coalesce(st_desconto, 0) + coalesce(st_acrescimo, 0) from nfp_e14 "
               "where st_contador_doc = ?",
               {c.coo}),
            total);
  EXPECT_EQ(Um("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ?", {c.coo}), total);
  EXPECT_EQ(Um("select sum(fp_valor_pago) from nfp_e21 where fp_num_coo = ?", {c.coo}), c.paid());
}

// A coupon stopped by the paper out: the family tells it its own way (the printer's error box
// or a message; Bematech's status byte 1 with its end-of-paper bit), then the include its
// failure.
inline void ConfereSemPapel(const ImpressoraEmulada& impressora, const QList<testkit::ShownMessage>& mensagens) {
  QStringList vistas;
  for (const auto& m : mensagens) vistas << m.text;
  const QString ditos = (impressora.prompt->shown + vistas).join(" | ");
  EXPECT_TRUE(ditos.contains("PAPEL", Qt::CaseInsensitive) || ditos.contains("St1 => 128")) << ditos.toStdString();
  ASSERT_FALSE(vistas.isEmpty());
  EXPECT_TRUE(vistas.last().startsWith("Não foi possível incluir o pedido.")) << ditos.toStdString();
}

}  // namespace cupomseam
