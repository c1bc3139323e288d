-- The record of a cancelled invoice: the order row as it was before the cancellation, its
-- lines and its instalments, each under the invoice's number and series. Rows are only
-- inserted (by the sale cancellation) and listed (by the cancelled-invoice report).

alter table nf_canceladas add column emp_codigo smallint;
alter table nf_canceladas add column est_codigo smallint;
alter table nf_canceladas add column ped_numero integer;
alter table nf_canceladas add column ped_compl varchar(20);
alter table nf_canceladas add column nfc_numero integer;
alter table nf_canceladas add column nfc_serie varchar(10);
alter table nf_canceladas add column nfc_motivo varchar(255);
alter table nf_canceladas add column login_id varchar(30);
alter table nf_canceladas add column ped_emissao timestamp;
alter table nf_canceladas add column ped_total numeric(19,4);
alter table nf_canceladas add column col_codigo integer;
alter table nf_canceladas add column cpr_num integer;
alter table nf_canceladas add column tab_codigo integer;
alter table nf_canceladas add column ped_formapagto smallint;
alter table nf_canceladas add column mot_codigo integer;
alter table nf_canceladas add column veic_codigo integer;
alter table nf_canceladas add column ped_data timestamp;
alter table nf_canceladas add column ped_entrega timestamp;
alter table nf_canceladas add column ped_previsao timestamp;
alter table nf_canceladas add column ped_natoper varchar(10);
alter table nf_canceladas add column ped_nocomp varchar(10);
alter table nf_canceladas add column ped_subtotal numeric(19,4);
alter table nf_canceladas add column ped_difer numeric(19,4);
alter table nf_canceladas add column ped_rom_ent integer;
alter table nf_canceladas add column ped_rom_prod integer;
alter table nf_canceladas add column ped_auxiliar integer;
alter table nf_canceladas add column ped_status smallint;
alter table nf_canceladas add column ped_tipofrete smallint;
alter table nf_canceladas add column ped_obs varchar(255);
alter table nf_canceladas add column ped_cliente varchar(60);
alter table nf_canceladas add column ped_cnpj varchar(18);
alter table nf_canceladas add column ped_inscricao varchar(20);
alter table nf_canceladas add column ped_endereco varchar(60);
alter table nf_canceladas add column ped_bairro varchar(40);
alter table nf_canceladas add column ped_cep integer;
alter table nf_canceladas add column ped_cidade varchar(40);
alter table nf_canceladas add column ped_uf varchar(2);
alter table nf_canceladas add column ped_fone varchar(20);
alter table nf_canceladas add column rec_docto varchar(20);
create index nf_canceladas_emissao on nf_canceladas (emp_codigo, est_codigo, ped_emissao);
create index nf_canceladas_pedido on nf_canceladas (emp_codigo, est_codigo, ped_numero, ped_compl);
create index nf_canceladas_cliente on nf_canceladas (cf_docto);

-- An order cancelled, reactivated and invoiced again is cancelled again: the copies of each
-- cancellation are kept, so the lines and instalments carry a surrogate key.
create table nf_canceladas_itens (
  id            {{AUTO_ID}},
  emp_codigo    smallint      not null,
  est_codigo    smallint      not null,
  ped_numero    integer       not null,
  ped_compl     varchar(20)   not null,
  nfc_numero    integer,
  nfc_serie     varchar(10),
  item_numero   integer       not null,
  prod_codigo   varchar(20),
  item_qtde     numeric(19,4),
  item_peso     numeric(19,4),
  item_bruto    numeric(19,4),
  item_vlunit   numeric(19,4),
  item_subtotal numeric(19,4),
  item_difer    numeric(19,4),
  item_total    numeric(19,4),
  item_base     numeric(19,4),
  item_aicms    numeric(19,4),
  item_vicms    numeric(19,4),
  item_aipi     numeric(19,4),
  item_vipi     numeric(19,4),
  item_aiss     numeric(19,4),
  item_viss     numeric(19,4),
  item_unidade  varchar(6),
  item_comissao numeric(19,4),
  pre_valor     numeric(19,4),
  prod_cusme    numeric(19,4)
);
create index nf_canceladas_itens_nota on nf_canceladas_itens (emp_codigo, est_codigo, nfc_numero, nfc_serie);

create table nf_canceladas_parcelas (
  id          {{AUTO_ID}},
  emp_codigo  smallint      not null,
  est_codigo  smallint      not null,
  ped_numero  integer       not null,
  ped_compl   varchar(20)   not null,
  nfc_numero  integer,
  nfc_serie   varchar(10),
  parc_numero integer       not null,
  parc_vencto timestamp,
  parc_valor  numeric(19,4)
);
create index nf_canceladas_parcelas_nota on nf_canceladas_parcelas (emp_codigo, est_codigo, nfc_numero, nfc_serie);

-- The delivery routes the cancellation's list filters by (their postal-code ranges are
-- rotas_detalhe).
alter table rotas add column rot_codigo integer;
alter table rotas add column rot_descricao varchar(40);
alter table rotas add column rot_desabilitado varchar(1);
