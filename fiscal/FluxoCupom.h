#pragma once
// The ten steps of a fiscal coupon, written once for every printer family: buyer
// identification, printer numbers on the order, coupon opening, item lines, coupon adjustment
// (what makes the coupon total the order), payments by kind (the species received at the
// counter, the card part, the credit as "PRAZO"), closing message, closing, linked receipt and
// result.
// The family's adapter supplies the driver calls and the steps it does its own way; the flow
// reads the recorded order on cnnBanco inside the caller's transaction and writes only
// ped_numcf and ped_numcaixa (the adapter may mirror fiscal records). False means the coupon
// was abandoned; the printer stays where it stopped and the caller rolls the sale back.

#include "fiscal/AcertoCupom.h"
#include "fiscal/AdaptadorCupom.h"
#include "platform/db/Connection.h"
#include "platform/xarray/XArray.h"

#include <QStringList>
#include <optional>

namespace fiscal {

class FluxoCupom {
 public:
  explicit FluxoCupom(AdaptadorCupom& adaptador) : adaptador_(adaptador) {}

  // Payment rows 1..n: 0 code, 1 description ("DINHEIRO" is cash), 2 amount: the species of
  // the part received at the counter, with the notes handed over.
  // `comprador`: Step 1's answer taken before the transaction; without it the flow asks itself.
  bool Executa(qint32 ped_numero, const QString& ped_compl, vb::Currency ped_difer,
               const xarray::XArray& pagamentos, vb::Currency ped_total,
               const std::optional<CompradorCupom>& comprador = std::nullopt);

  // Step 1 on its own: the family's question and, on Yes, the document dialog preset from the
  // order's customer document (cf_docto; the walk-in consumer's document or Null: the typed
  // ped_cnpj and ped_cliente). Reads only the customer's register row.
  static CompradorCupom PerguntaComprador(const AdaptadorCupom& adaptador, const QVariant& cf_docto,
                                          const QString& ped_cnpj, const QString& ped_cliente);
  // The same for an order already stored, from its row (throws when there is none).
  static CompradorCupom CompradorDoPedido(const AdaptadorCupom& adaptador, qint32 ped_numero, const QString& ped_compl);

  const DadosCupom& dados() const { return dados_; }

  // What Executa reads first of the recorded order (its parameters, lines, instalments and,
  // `comComprador`, its buyer), for a caller that reads it ahead with others
  // (FuncoesDiv::LeiturasProntas).
  static QVector<db::Connection::Leitura> LeiturasAdiante(qint32 ped_numero, const QString& ped_compl,
                                                         bool comComprador);

  // Line builders shared by the families.
  static QString LinhaVendedor(const QString& vendedor, const QString& usuario);
  static QString LinhaParcela(const QVariant& numero, const QVariant& vencimento, const QString& condicao,
                              const QVariant& valor, const QString& dataPedido);
  static QString CabecalhoParcelas();
  // An item's value as the printer gives it: quantity times unit price, cut to the cent.
  static vb::Currency ValorItemImpresso(const ItemCupom& item);

 private:
  bool Numeros();
  // The station's mark of the coupon the printer opens or opened (settled at the next start
  // when the sale is never stored).
  void marca(CupomFiscal::MarcaCupom::Passo passo) const;
  void marcaAberto() const;
  // The order's lines into itens_; false when the read failed (reported) or a line has no
  // totaliser (said).
  bool LeItens();
  bool Itens();
  // Payments by kind: the caller's species rows (the part received at the counter, with the
  // notes handed over), the card part under the printer's card form, the credit as "PRAZO".
  bool Pagamentos(const xarray::XArray& pagamentos);
  struct ParcelasPorTipo {
    vb::Currency caixa, cartao, prazo;
  };
  // Nothing when the order has no instalments; false when the read failed (reported).
  bool LeParcelasPorTipo(std::optional<ParcelasPorTipo>& tipos);
  // The printer's form for the card part: empty when the printer holds none of that name.
  QString FormaDoCartao();
  bool Parcelas(QList<Linha>& linhas);
  struct ClienteCupom {
    QString codigo, nome, endereco, documento;
    bool enderecoNulo = false;
  };
  bool Cliente(ClienteCupom& cliente);
  bool MensagemFechamento(const QString& p79);
  // Daruma's agreement block: CPF and authorisation, name, company.
  bool BlocoConvenio(bool bloco, QStringList& textos);
  // Steps 7 to 10.
  bool Fechamento();
  bool Vinculado();

  AdaptadorCupom& adaptador_;
  DadosCupom dados_;
  QList<ItemCupom> itens_;
};

}  // namespace fiscal
