#pragma once
// What a printer family supplies to the coupon flow (FluxoCupom): the driver call of each
// operation with its argument texts, and the steps the family does its own way. Every call is
// sent through Envia, the flow's one retry loop: the family's judge (LacoEcf) decides after
// each answer to go on, to give up (the flow answers False at once) or to send the call again
// with its arguments and reply buffers rebuilt from the same data.

#include "platform/ecf/Driver.h"
#include "platform/ecf/MecafDecoder.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace fiscal {

class LacoEcf;

// One order line with its product.
struct ItemCupom {
  int numero = 0;
  QString produto, descricao, unidade, impEcf;  // prod_codigo and prod_descr trimmed
  QString produtoBruto, descricaoBruta;         // prod_codigo and prod_descr as stored
  QString descricaoLinha;                       // the order line's own item_descr
  vb::Currency quantidade, unitario, diferenca;
};

// One payment row, or the remainder paid as "PRAZO" (code 6).
struct PagamentoCupom {
  QVariant codigo;
  QString descricao;
  // The amount, read once from whatever the row holds (a Currency, a number, a text with the
  // decimal comma); 0 and `vazio` when the row holds nothing.
  vb::Currency quantia;
  bool vazio = false;
  bool resto = false;
  QString parcelas;      // the remainder's instalment count, for the families that send it
};

// The kinds of line of the closing message and the linked receipt; a family may print each
// kind in its own form.
enum class LinhaCupom { Branco, Cabecalho, Parcela, Assinatura, Promissoria, Cliente, EnderecoNulo, Vendedor, Pronta };
struct Linha {
  LinhaCupom tipo;
  QString texto;
};

// The working values of one coupon.
struct DadosCupom {
  qint32 ped_numero = 0;
  QString ped_compl;
  vb::Currency ped_difer, ped_total;
  vb::Currency ajuste;           // order adjustment and the item differences not sent with their item
  vb::Currency somaImpressa;     // every payment printed
  QString strFormaVinculado;     // the payment that carries the linked receipt
  vb::Currency valorVinculado;
  bool blnRestoPrazo = false;    // a remainder was paid as "PRAZO"
  qint32 numeroCupom = 0;
  qint16 numeroCaixa = 0;
  QString documentoComprador, nomeComprador;
};

// The buyer's answer to Step 1, taken before the sale's transaction opens (no station waits on a
// person): whether the document goes on the coupon, and the document and name the dialog gave;
// `recusado` when the stored document fails its check (the coupon is abandoned, as the flow does).
struct CompradorCupom {
  bool identifica = false;
  bool recusado = false;
  QString documento, nome;
};

// The layout of the closing message and the linked receipt: the basic one (line by line, the
// instalment block and the customer), Daruma's (the seller line and the agreement block in
// one text, the basic receipt), and the extended one of 48-column lines in its Bematech, MFD
// and Elgin forms.
enum class Leiaute { Basico, Daruma, Bematech, BematechMfd, Elgin };

// How Step 1 prepares the buyer dialog: the reference checks and presets, or (Bematech) the
// walk-in consumer's dialog opened unset and only the document read back.
enum class ModoComprador { Referencia, SemPreset };

// The printer's numbers as read in Step 2: the coupon number is the read one plus 1 unless
// the family read it with the sale's own coupon already open.
struct NumerosLidos {
  qint32 cupom = 0;
  qint16 caixa = 0;
  bool doCupomAberto = false;
};

// What a family does differently that is only data: the layout of its closing message, how it
// asks for the buyer, whether the "PRAZO" remainder carries the count of the order's
// instalments, the prefix of the run-time errors it traps from Step 7 on (empty: errors reach
// the caller), the customer code's label and the width each line of the closing message is
// filled to (0: as given).
struct PerfilFamilia {
  Leiaute leiaute = Leiaute::Basico;
  ModoComprador comprador = ModoComprador::Referencia;
  QString pergunta = QStringLiteral("Imprimir Cupom Fiscal com CPF ou CNPJ?");
  bool contaParcelasDoPrazo = false;
  QString prefixoErroExecucao;
  QString rotuloCodigo = QStringLiteral("Código: ");
  int larguraMensagem = 0;
};

class AdaptadorCupom {
 public:
  explicit AdaptadorCupom(ecf::Family familia, PerfilFamilia perfil = {});
  virtual ~AdaptadorCupom();

  ecf::Family familia() const { return familia_; }
  std::shared_ptr<ecf::Driver> driver() const { return driver_; }
  // The code table of the MECAF judge.
  virtual ecf::MecafTable tabelaMecaf() const { return ecf::MecafTable::Coupon; }

  Leiaute leiaute() const { return perfil_.leiaute; }

  // Step 1.
  QString PerguntaComprador() const { return perfil_.pergunta; }
  ModoComprador modoComprador() const { return perfil_.comprador; }
  // Step 2.
  virtual bool AbrePorta() { return true; }
  virtual bool LeNumeros(NumerosLidos& numeros) = 0;
  // After the order got its numbers.
  virtual bool DepoisDosNumeros(const DadosCupom&) { return true; }
  // Step 3 (a family that opened the coupon to read its number does nothing here).
  virtual bool AbreCupom(const DadosCupom&) = 0;
  // Step 4: whether a negative difference goes with its item under 6/"101".
  virtual bool DescontoNoItem(const QString& p101, vb::Currency diferenca) const;
  virtual bool VendeItem(const ItemCupom& item, bool descontoNoItem) = 0;
  // The items the printer took, with whether each took its discount: told together once the
  // last was sold or one was refused.
  struct ItemAceito {
    const ItemCupom* item;
    bool descontoNoItem;
  };
  virtual void ItensAceitos(const DadosCupom&, const QList<ItemAceito>&) {}
  // Step 5: the adjustment total rounded to two decimals (also when it is 0).
  virtual bool AjustaCupom(const DadosCupom& dados, vb::Currency total) = 0;
  // Step 6: the cash descriptions, and whether the "PRAZO" remainder carries the count of the
  // order's instalments.
  virtual bool EhDinheiro(const QString& descricao) const { return descricao == QLatin1String("DINHEIRO"); }
  bool ContaParcelasDoPrazo() const { return perfil_.contaParcelasDoPrazo; }
  virtual bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) = 0;
  // The names of the payment forms programmed in the printer; empty when it cannot tell.
  virtual QStringList FormasProgramadas() { return {}; }
  // Whether the printer holds a payment form of that name (accents and case aside).
  virtual bool FormaProgramada(const QString& nome);
  // Step 7: the closing message (at least the seller line); kept, each line filled to the
  // family's width, for the closing to send.
  virtual bool Mensagem(const QList<Linha>& linhas);
  const QString& mensagem() const { return mensagem_; }
  // A buyer without a document named to the printer before the agreement block (Daruma).
  virtual bool IdentificaConsumidor(const QString& /*nome*/) { return true; }
  QString PrefixoErroExecucao() const { return perfil_.prefixoErroExecucao; }
  // Step 8.
  virtual bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) = 0;
  // Step 9: each line and the closing sent by the family's calls (usaVinculado) unless it does
  // them its own way.
  QString RotuloCodigo() const { return perfil_.rotuloCodigo; }
  virtual bool AbreVinculado(DadosCupom& dados) = 0;
  virtual bool LinhaVinculado(const Linha& linha);
  virtual bool FechaVinculado();
  // Step 10: nothing to close, unless the family keeps a port open.
  virtual bool Encerra() { return true; }

  // The flow's loop while a coupon runs.
  void usaLaco(LacoEcf* laco) { laco_ = laco; }

 protected:
  // Sends the call through the flow's loop: false when the judge gave up.
  bool Envia(const std::function<qint32()>& comando);
  // The reply text of the last MECAF wait.
  QString respostaMecaf() const;
  // The driver calls of a linked receipt's line and of its closing.
  void usaVinculado(std::function<qint32(const QString&)> linha, std::function<qint32()> fecha);

 private:
  ecf::Family familia_;
  PerfilFamilia perfil_;
  std::shared_ptr<ecf::Driver> driver_;
  LacoEcf* laco_ = nullptr;
  QString mensagem_;
  std::function<qint32(const QString&)> linhaVinculado_;
  std::function<qint32()> fechaVinculado_;
};

}  // namespace fiscal
