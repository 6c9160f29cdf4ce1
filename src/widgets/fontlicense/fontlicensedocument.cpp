#include "fontlicensedocument.h"

QByteArray fontLicenseDocument()
{
    return QByteArrayLiteral(R"(
<Licenses>
  <License restypes="textbox;wordart;genernal" width="438" height="210">
    <Title>字体授权范围说明</Title>
    <Content width="390" height="66">
      <Text>艺术字和文本框中的字体仅限于个人非商业用途，完整条款请参阅</Text>
      <Text url="/policies/agreements/orvo-online-service">《Orvo在线服务协议》</Text>
      <Text>。如需商用，请另行购买字体商用授权，商用服务条款详见</Text>
      <Text url="/policies/commercial-licenses/orvo-commercial-licenses">《Orvo商业授权许可协议》</Text>
    </Content>
    <Button>我知道了</Button>
  </License>
</Licenses>
)");
}
