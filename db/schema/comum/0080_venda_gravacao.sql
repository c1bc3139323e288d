-- The order side of a recorded sale: the order row, its lines and fees, the returned goods,
-- the closed service order and order slip, and the composition of composed products.
-- pedidos and pedidos_itens are rebuilt with their columns in the order the positional
-- writers (the transfer) expect; their rows are carried over.

-- The order header: positions 1 to 20 as the transfer writes them (ped_status at 26 and
-- login_id at 29 too), then the counter sale's, the coupon's and the order slip's columns.
create table pedidos_nova (
  emp_codigo      smallint      not null,
  est_codigo      smallint      not null,
  ped_numero      integer       not null,
  ped_compl       varchar(20)   not null,
  cf_docto        varchar(18),
  ped_emissao     timestamp,
  ped_total       numeric(19,4),
  col_codigo      integer,
  cpr_num         integer,
  tab_codigo      integer,
  ped_formapagto  smallint,
  mot_codigo      integer,
  veic_codigo     integer,
  ped_data        timestamp,
  ped_entrega     timestamp,
  ped_previsao    timestamp,
  ped_natoper     varchar(10),
  ped_nocomp      varchar(10),
  ped_subtotal    numeric(19,4),
  ped_difer       numeric(19,4),
  ped_tipofrete   smallint,
  ped_frete       numeric(19,4),
  ped_auxiliar    integer,
  ped_nf          integer,
  ped_numcf       integer,
  ped_status      smallint,
  ped_obs         varchar(255),
  ped_numcaixa    smallint,
  login_id        varchar(30),
  ped_tipo        varchar(1),
  ped_cliente     varchar(60),
  ped_cnpj        varchar(18),
  ped_inscricao   varchar(20),
  ped_endereco    varchar(60),
  ped_bairro      varchar(40),
  ped_cep         integer,
  ped_cidade      varchar(40),
  ped_uf          varchar(2),
  ped_fone        varchar(20),
  ped_hora_venda  timestamp,
  ped_mot_nome    varchar(60),
  ped_mot_docto   varchar(18),
  ped_mot_ender   varchar(60),
  ped_mot_cidade  varchar(40),
  ped_mot_estado  varchar(2),
  ped_mot_insest  varchar(20),
  ped_vei_placa   varchar(10),
  ped_vei_estado  varchar(2),
  ped_serienf     varchar(10),
  rec_docto       varchar(20),
  movto_seq       integer,
  cf_docto_pos    varchar(18),
  ped_cartao      varchar(30),
  ped_cartao_nome varchar(60),
  ped_autorizacao varchar(60),
  ped_chapa       varchar(20),
  pos_numero      integer,
  con_codigo      integer,
  con_cod_conv    integer,
  con_web         integer,
  med_crm         varchar(20),
  col_codigoext   integer,
  ped_rom_ent     integer,
  ped_rom_prod    integer,
  dat_alteracao   timestamp,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl)
);
insert into pedidos_nova (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total,
                          col_codigo, cpr_num, tab_codigo, ped_data, ped_natoper, ped_nocomp, ped_auxiliar,
                          ped_nf, ped_numcf, ped_tipo, ped_cliente)
  select emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_total,
         col_codigo, cpr_num, tab_codigo, ped_data, ped_natoper, ped_nocomp, ped_auxiliar,
         ped_nf, ped_numcf, ped_tipo, ped_cliente
  from pedidos;
drop table pedidos;
alter table pedidos_nova rename to pedidos;
create index pedidos_caixa on pedidos (emp_codigo, login_id, movto_seq);

-- The order lines: positions 1 to 33 as the transfer writes them, then the secondary code.
-- est_docto is a 32-bit stock document number.
create table pedidos_itens_nova (
  emp_codigo      smallint      not null,
  est_codigo      smallint      not null,
  ped_numero      integer       not null,
  ped_compl       varchar(20)   not null,
  item_numero     integer       not null,
  prod_codigo     varchar(20),
  item_qtde       numeric(19,4) default 0,
  item_peso       numeric(19,4) default 0,
  item_bruto      numeric(19,4) default 0,
  item_vlunit     numeric(19,4),
  item_subtotal   numeric(19,4),
  item_difer      numeric(19,4),
  item_total      numeric(19,4),
  item_base       numeric(19,4),
  item_aicms      numeric(19,4),
  item_vicms      numeric(19,4),
  item_aipi       numeric(19,4),
  item_vipi       numeric(19,4),
  item_aiss       numeric(19,4),
  item_viss       numeric(19,4),
  item_unidade    varchar(6),
  item_comissao   numeric(19,4),
  pre_valor       numeric(19,4),
  prod_cusme      numeric(19,4),
  item_redicms    numeric(19,4),
  item_clasfisc   varchar(20),
  item_sittrib    varchar(5),
  prod_tipo       varchar(1),
  item_descr      varchar(120),
  imp_ecf         varchar(10),
  est_docto       integer,
  est_indice      integer,
  col_codigo      integer,
  prod_codigo_sec varchar(20),
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero)
);
insert into pedidos_itens_nova (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,
                                item_qtde, item_vlunit, item_total, item_unidade, item_descr, imp_ecf,
                                est_docto, est_indice)
  select emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,
         item_qtde, item_vlunit, item_total, item_unidade, item_descr, imp_ecf,
         est_docto, est_indice
  from pedidos_itens;
drop table pedidos_itens;
alter table pedidos_itens_nova rename to pedidos_itens;

-- The fees, taxes and contributions of an order; one fee may appear twice.
create table pedidos_imp (
  id             {{AUTO_ID}},
  emp_codigo     smallint      not null,
  est_codigo     smallint      not null,
  ped_numero     integer       not null,
  ped_compl      varchar(20)   not null,
  tax_codigo     integer,
  ped_aliquota   numeric(19,4),
  ped_descricao  varchar(60),
  ped_valor      numeric(19,4),
  ped_valor_desc numeric(19,4),
  ped_tipo       varchar(1)
);
create index pedidos_imp_pedido on pedidos_imp (emp_codigo, est_codigo, ped_numero, ped_compl);

-- The returned goods of a sale: one record per order, one line per returned item. Rows
-- without a complete order key cannot be found by any sale and are not carried over; of
-- several records of one order the first is kept; a line keeps its old id as its number.
create table pedidos_manut_nova (
  emp_codigo    smallint      not null,
  est_codigo    smallint      not null,
  ped_numero    integer       not null,
  ped_compl     varchar(20)   not null,
  man_data      timestamp,
  man_historico varchar(255),
  login_id      varchar(30),
  man_codigo    integer,
  man_valor     numeric(19,4),
  dat_alteracao timestamp,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl)
);
insert into pedidos_manut_nova (emp_codigo, est_codigo, ped_numero, ped_compl, man_data)
  select m.emp_codigo, m.est_codigo, m.ped_numero, m.ped_compl, m.man_data
  from pedidos_manut m
  where m.emp_codigo is not null and m.est_codigo is not null and m.ped_numero is not null
    and m.ped_compl is not null
    and m.id = (select min(o.id) from pedidos_manut o where o.emp_codigo = m.emp_codigo
                and o.est_codigo = m.est_codigo and o.ped_numero = m.ped_numero and o.ped_compl = m.ped_compl);
drop table pedidos_manut;
alter table pedidos_manut_nova rename to pedidos_manut;

create table pedidos_manut_itens_nova (
  emp_codigo  smallint      not null,
  est_codigo  smallint      not null,
  ped_numero  integer       not null,
  ped_compl   varchar(20)   not null,
  item_numero integer       not null,
  prod_codigo varchar(20),
  man_qtde    numeric(19,4),
  man_peso    numeric(19,4),
  man_valunit numeric(19,4),
  man_total   numeric(19,4),
  col_codigo  varchar(10),
  est_indice  integer,
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero)
);
insert into pedidos_manut_itens_nova (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, man_qtde)
  select emp_codigo, est_codigo, ped_numero, ped_compl, id, prod_codigo, man_qtde
  from pedidos_manut_itens
  where emp_codigo is not null and est_codigo is not null and ped_numero is not null and ped_compl is not null;
drop table pedidos_manut_itens;
alter table pedidos_manut_itens_nova rename to pedidos_manut_itens;

-- The service order closed by the sale that carries it.
alter table ordservico add column ped_numero integer;
alter table ordservico add column ped_compl varchar(20);
alter table ordservico add column os_encerra timestamp;
alter table ordservico add column dat_alteracao timestamp;

-- A component's quantity per unit of the composed product, or its percentage.
alter table produtos_compostos add column pc_qtde numeric(19,4);
alter table produtos_compostos add column pc_porc numeric(19,4);

-- Order-slip lines typed by another program of the suite; a sale closes the lines of one
-- number and sequence. Several lines share number and sequence: a surrogate id.
create table comanda (
  id          {{AUTO_ID}},
  emp_codigo  smallint      not null,
  est_codigo  smallint      not null,
  com_numero  integer       not null,
  com_seq     integer       not null,
  com_status  varchar(1)    default 'A',
  com_nome    varchar(60),
  vend_codigo integer,
  tab_codigo  integer,
  prod_codigo varchar(20),
  com_unit    numeric(19,4),
  com_qtde    numeric(19,4),
  com_total   numeric(19,4),
  com_data    timestamp,
  ped_numero  integer,
  ped_compl   varchar(20)
);
create index comanda_numero on comanda (emp_codigo, est_codigo, com_numero, com_seq);
